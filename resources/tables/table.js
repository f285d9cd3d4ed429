// The table's page: join with section, table and code, then the players, each board of the
// round and the move to the next, and the hand records of the boards played here where the
// event shows them. Results wait in the phone's storage until the server has acknowledged them,
// so that nothing typed is lost when the network drops; a result being typed is kept across a
// reload. The server shows only the rounds whose pairs may sit at the table now, and of them only
// the boards every one of those pairs has played. Written for the browsers of 2017 on.
'use strict';

const SUITS = { C: '\u2663', D: '\u2666', H: '\u2665', S: '\u2660', NT: 'NT' };
const RETRY_MS = 3000;
let join = null;
let table = null;
let entry = null;
let hand = null;
// The board just agreed, with its traveller and the table's percentages where the section
// shows them: shown until the next board is begun.
let agreed = null;
let message = '';
// Kept in this page only, never in the phone's storage: gone with a reload.
let director = '';

function el(tag, attributes, children) {
  const node = document.createElement(tag);
  Object.entries(attributes || {}).forEach(([name, value]) => {
    if (name === 'onclick') node.addEventListener('click', value);
    else if (name === 'onsubmit') node.addEventListener('submit', value);
    else node.setAttribute(name, value);
  });
  (children || []).forEach((child) => node.append(child));
  return node;
}

function clear(node) {
  while (node.firstChild) node.removeChild(node.firstChild);
}

// The text with each suit symbol in a span of its suit's colour: red and black, or four colours
// where the players have chosen them on this phone.
const SUIT_CLASSES = { '\u2663': 'suit-C', '\u2666': 'suit-D', '\u2665': 'suit-H', '\u2660': 'suit-S' };
function withSuits(text) {
  return String(text).split(/([\u2660\u2663\u2665\u2666])/).filter((part) => part)
    .map((part) => (SUIT_CLASSES[part] ? el('span', { class: SUIT_CLASSES[part] }, [part]) : part));
}

function fourColours() { return localStorage.getItem('four-colour') === 'yes'; }
function showFourColours() { document.documentElement.className = fourColours() ? 'four-colour' : ''; }

function entryKey() { return 'entry-' + join.s + '-' + join.t; }
function keepEntry() {
  if (entry) sessionStorage.setItem(entryKey(), JSON.stringify(entry));
  else sessionStorage.removeItem(entryKey());
}

function sectionNumber(text) {
  const letter = String(text).trim().toUpperCase();
  if (/^[A-Z]$/.test(letter)) return letter.charCodeAt(0) - 64;
  const number = parseInt(letter, 10);
  return number > 0 ? number : 0;
}

function pendingKey() { return 'pending-' + join.s + '-' + join.t; }
function pending() { return JSON.parse(localStorage.getItem(pendingKey()) || '[]'); }
function setPending(list) { localStorage.setItem(pendingKey(), JSON.stringify(list)); }

function newId() {
  const bytes = new Uint8Array(16);
  crypto.getRandomValues(bytes);
  return Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');
}

async function post(path, body) {
  const response = await fetch(path, {
    method: 'POST', headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify(Object.assign({ s: join.s, t: join.t, c: join.c, d: director }, body)),
  });
  return { status: response.status, body: await response.json() };
}

async function load() {
  const query = new URLSearchParams({ s: join.s, t: join.t, c: join.c });
  const response = await fetch('/api/table?' + query.toString());
  if (response.status === 403) {
    sessionStorage.removeItem('join');
    join = null;
    message = 'This table\u2019s code is needed: check section, table and code.';
    render();
    return;
  }
  if (!response.ok) throw new Error('not loaded');
  table = await response.json();
  render();
}

function contractText(result) {
  if (result.contract === 'PASS') return 'Passed out';
  const m = /^([1-7])(NT|[CDHS])(x{0,2})$/.exec(result.contract);
  const text = m ? m[1] + SUITS[m[2]] + m[3].toUpperCase() : result.contract;
  return text + ' by ' + result.declarer + ' ' + result.result;
}

function scoreText(result) {
  return 'N/S ' + result.nsScore + ', E/W ' + result.ewScore;
}

function roundOf(number) { return table.rounds.find((r) => r.round === number); }

function resultOf(round, board) {
  return table.results.find((r) => r.round === round && r.board === board);
}

function choices(name, legend, options, chosen) {
  return el('fieldset', { class: 'choices' }, [el('legend', {}, [legend])].concat(
    options.map(([value, label]) => {
      const input = el('input', { type: 'radio', name: name, value: String(value), id: name + '-' + value });
      const picked = String(chosen) === String(value);
      if (picked) input.checked = true;
      input.addEventListener('change', () => { entry[name] = value; entry.score = null; render(); });
      return el('label', { for: name + '-' + value, class: picked ? 'chosen' : '' }, [input, el('span', {}, withSuits(label))]);
    })));
}

function renderJoin(app) {
  app.append(el('h1', {}, ['Join your table']));
  const form = el('form', { onsubmit: (event) => {
    event.preventDefault();
    join = { s: sectionNumber(document.getElementById('join-s').value),
      t: parseInt(document.getElementById('join-t').value, 10) || 0,
      c: document.getElementById('join-c').value.trim().toUpperCase() };
    sessionStorage.setItem('join', JSON.stringify(join));
    message = '';
    load().catch(() => { message = 'The server cannot be reached.'; render(); });
  } }, [
    el('div', { class: 'row' }, [el('label', { for: 'join-s' }, ['Section ']),
      el('input', { type: 'text', id: 'join-s', autocomplete: 'off', value: 'A' })]),
    el('div', { class: 'row' }, [el('label', { for: 'join-t' }, ['Table ']),
      el('input', { type: 'number', id: 'join-t', min: '1', inputmode: 'numeric' })]),
    el('div', { class: 'row' }, [el('label', { for: 'join-c' }, ['Table code ']),
      el('input', { type: 'text', id: 'join-c', autocomplete: 'off', autocapitalize: 'characters' })]),
    el('button', { type: 'submit', id: 'btn-join' }, ['Join']),
  ]);
  app.append(form);
}

function renderPlayers(app) {
  if (table.playersFixed && !director) return;
  const inputs = table.seats.map((seat) => el('div', { class: 'row' }, [
    el('label', { for: 'seat-' + seat.direction }, [seat.direction + ' ']),
    el('input', { type: 'text', id: 'seat-' + seat.direction, inputmode: 'numeric', value: seat.number }),
    el('span', {}, [' ' + seat.name]),
  ]));
  app.append(el('h2', {}, ['Players']), ...inputs, el('button', { type: 'button', id: 'btn-players',
    class: 'secondary', onclick: async () => {
      const numbers = {};
      table.seats.forEach((seat) => { numbers[seat.direction] = document.getElementById('seat-' + seat.direction).value.trim(); });
      const reply = await post('/api/players', numbers);
      message = reply.status === 200 ? '' : reply.body.error + '.';
      await load();
    } }, ['Save players']));
}

function moveText(after, move) {
  const who = move.from + ' pair ' + move.pair;
  if (!move.round) return who + ' has played its last round: thank you!';
  const where = 'table ' + move.table + ' as ' + move.seat + ', boards ' + move.low + '\u2013' + move.high;
  if (move.round === after + 1) return who + ' goes to ' + where;
  const out = move.round === after + 2 ? 'round ' + (after + 1) : 'rounds ' + (after + 1) + '\u2013' + (move.round - 1);
  return who + ' sits out ' + out + ', then goes to ' + where + ' for round ' + move.round;
}

// Where the pairs go after the rounds the table has just finished, until the next pairs enter a
// board here; after its last round once all is in.
function renderMoves(app) {
  const shown = table.moves.filter((m) => m.moves.length &&
    ((m.after >= table.low && m.after < table.current) || (table.allIn && m.after === table.current)));
  shown.forEach((done) => {
    const lines = done.moves.map((move) => el('li', {}, [moveText(done.after, move)]));
    app.append(el('div', { class: 'note', id: 'moves' + (done === shown[0] ? '' : '-' + done.after) },
      [el('h2', {}, ['Move after round ' + done.after]), el('ul', {}, lines)]));
  });
}

// A board's button: a board to enter, or one entered that may still be corrected here (until
// the round is over, or at any time by the director).
function boardButton(round, board, id) {
  const result = resultOf(round, board);
  const shown = result ? (result.hidden ? 'entered' : contractText(result) + ', ' + scoreText(result)) : '';
  const label = 'Board ' + board + (result ? ': ' + shown : '');
  const waiting = pending().some((p) => p.round === round && p.board === board);
  const correctable = result && (result.open || director);
  return el('button', { type: 'button', id: id,
    class: 'board' + (result ? ' done' : ' secondary'),
    onclick: () => {
      if (waiting || (result && !correctable)) return;
      entry = { round: round, board: board, correct: !!result };
      agreed = null;
      message = '';
      render();
    },
  }, withSuits(waiting ? label + ' (sending\u2026)' : label + (correctable ? ' \u2013 correct' : '')));
}

function seatedText(round) {
  if (round.ns && round.ew) return 'N/S ' + round.ns + ' v E/W ' + round.ew;
  if (round.ns || round.ew) return (round.ns ? 'N/S pair ' + round.ns : 'E/W pair ' + round.ew) + ' sits out this round';
  return 'no pair plays at this table';
}

// The round the table is at (and, while a pair sits out here, the next round it plays), after
// the boards of earlier rounds still to enter or still the table's to correct.
function renderRounds(app) {
  table.rounds.filter((r) => r.round >= table.low && r.round <= table.upTo).forEach((round) => {
    const now = round.round >= table.current && !table.allIn;
    const buttons = [];
    if (round.ns && round.ew && round.low) {
      for (let board = round.low; board <= round.high; board += 1) {
        const result = resultOf(round.round, board);
        if (now || !result || result.open || director) {
          buttons.push(boardButton(round.round, board, (now || !result ? 'board-' : 'fix-' + round.round + '-') + board));
        }
      }
    }
    if (!now && !buttons.length) return;
    app.append(el('h2', {}, [now ? 'Round ' + round.round + ': ' + seatedText(round)
      : 'Round ' + round.round + ', boards to enter or correct']));
    buttons.forEach((button) => app.append(button));
  });
}

// The director corrects any board of the table, of a round long over too.
function renderDirectorCorrection(app) {
  app.append(el('form', { class: 'row', id: 'director-correct', onsubmit: (event) => {
    event.preventDefault();
    const round = parseInt(document.getElementById('fix-round').value, 10);
    const board = parseInt(document.getElementById('fix-board').value, 10);
    const seat = roundOf(round);
    if (!seat || !(board >= seat.low && board <= seat.high)) {
      message = 'This table does not play that board in that round.';
    } else {
      entry = { round: round, board: board, correct: true };
      message = '';
    }
    render();
  } }, [el('label', { for: 'fix-round' }, ['Round ']),
    el('input', { type: 'number', id: 'fix-round', min: '1', inputmode: 'numeric' }),
    el('label', { for: 'fix-board' }, [' Board ']),
    el('input', { type: 'number', id: 'fix-board', min: '1', inputmode: 'numeric' }),
    el('button', { type: 'submit', class: 'secondary', id: 'btn-fix' }, ['Correct'])]));
}

function renderDirector(app) {
  if (director) {
    app.append(el('p', { id: 'director' }, ['The director is signed in on this page.']));
    renderDirectorCorrection(app);
    app.append(el('button', { type: 'button', class: 'secondary', id: 'btn-director-off',
      onclick: () => { director = ''; render(); } }, ['Director: sign out']));
    return;
  }
  app.append(el('form', { class: 'row', onsubmit: async (event) => {
    event.preventDefault();
    const code = document.getElementById('director-code').value;
    const reply = await post('/api/director', { d: code });
    if (reply.status === 200) { director = code; message = ''; } else message = reply.body.error;
    render();
  } }, [el('label', { for: 'director-code' }, ['Director\u2019s code ']),
    el('input', { type: 'password', id: 'director-code', autocomplete: 'off' }),
    el('button', { type: 'submit', class: 'secondary', id: 'btn-director' }, ['Director'])]));
}

const SEAT_NAMES = { N: 'North', E: 'East', S: 'South', W: 'West' };
const SUIT_ORDER = ['S', 'H', 'D', 'C'];

async function showHand(board) {
  const reply = await post('/api/hand', { board: board });
  if (reply.status === 200) { hand = reply.body; message = ''; } else message = reply.body.error + '.';
  render();
}

// The boards this table has played, each opening its hand record.
function renderPlayedHands(app) {
  const played = table.results.filter((r) => !r.hidden);
  if (!table.section.viewHands || !played.length) return;
  const boards = [...new Set(played.map((r) => r.board))].sort((a, b) => a - b);
  app.append(el('h2', {}, ['Hand records of the boards played here']),
    el('div', { class: 'row hands' }, boards.map((board) => el('button', { type: 'button', class: 'secondary',
      id: 'hands-' + board, onclick: () => showHand(board) }, ['Board ' + board]))));
}

function handBlock(seat, cards) {
  const suits = String(cards).split('.');
  return el('div', { class: 'hand', id: 'hand-' + seat }, [el('h3', {}, [SEAT_NAMES[seat]])].concat(
    SUIT_ORDER.map((suit, i) => el('p', {},
      withSuits(SUITS[suit] + ' ' + ((suits[i] || '').replace(/T/g, '10') || '–'))))));
}

function renderHand(app) {
  const vulnerable = { None: 'none', NS: 'N/S', EW: 'E/W', All: 'all' }[hand.vulnerable] || hand.vulnerable;
  app.append(el('h2', {}, ['Board ' + hand.board + ': dealer ' + SEAT_NAMES[hand.dealer] +
    ', vulnerable ' + vulnerable]));
  app.append(el('div', { class: 'deal', id: 'deal' }, ['N', 'E', 'S', 'W'].map((seat) => handBlock(seat, hand.hands[seat]))));
  if (hand.tricks) {
    const strains = ['NT', 'S', 'H', 'D', 'C'];
    app.append(el('table', { id: 'tricks' }, [
      el('caption', {}, ['Tricks each declarer takes double dummy']),
      el('thead', {}, [el('tr', {}, [el('th', { scope: 'col' }, ['Declarer'])].concat(
        strains.map((s) => el('th', { scope: 'col' }, withSuits(SUITS[s])))))]),
      el('tbody', {}, ['N', 'S', 'E', 'W'].map((seat) => el('tr', {}, [el('th', { scope: 'row' }, [SEAT_NAMES[seat]])].concat(
        strains.map((s) => el('td', {}, [String(hand.tricks[seat][s])]))))))]));
  }
  if (hand.par) app.append(el('p', { id: 'par' }, ['Par: ' + hand.par]));
  app.append(el('button', { type: 'button', class: 'secondary', id: 'btn-hand-back',
    onclick: () => { hand = null; render(); } }, ['Back']));
}

function tricksOptions() {
  const options = [];
  for (let tricks = 0; tricks <= 13; tricks += 1) {
    const over = tricks - (entry.level || 0) - 6;
    const label = table.section.tricksWon || !entry.level ? String(tricks) : (over === 0 ? '=' : (over > 0 ? '+' : '') + over);
    options.push([tricks, label]);
  }
  return options;
}

function entryBody() {
  const passed = entry.level === 0;
  return { round: entry.round, board: entry.board, level: entry.level, correct: !!entry.correct,
    strain: passed ? '' : entry.strain, dbl: passed ? '' : (entry.dbl || ''),
    declarer: passed ? '' : entry.declarer, tricks: passed ? 0 : entry.tricks,
    lead: passed || !table.section.askLead ? '' : (entry.rank || '') + (entry.suit || '') };
}

function complete() {
  if (entry.level === 0) return true;
  return entry.level > 0 && entry.strain && entry.declarer && entry.tricks !== undefined &&
    (!table.section.askLead || (entry.rank && entry.suit));
}

function renderEntry(app) {
  app.append(el('h2', {}, [(entry.correct ? 'Correct board ' : 'Board ') + entry.board]));
  app.append(choices('level', 'Contract level', [[0, 'Pass'], [1, '1'], [2, '2'], [3, '3'], [4, '4'], [5, '5'], [6, '6'], [7, '7']], entry.level));
  if (entry.level !== 0) {
    app.append(choices('strain', 'Strain', [['C', SUITS.C], ['D', SUITS.D], ['H', SUITS.H], ['S', SUITS.S], ['NT', 'NT']], entry.strain));
    app.append(choices('dbl', 'Doubled', [['', 'No'], ['x', 'X'], ['xx', 'XX']], entry.dbl === undefined ? '' : entry.dbl));
    app.append(choices('declarer', 'Declarer', [['N', 'N'], ['E', 'E'], ['S', 'S'], ['W', 'W']], entry.declarer));
    if (table.section.askLead) {
      app.append(choices('rank', 'Lead: card', ['A', 'K', 'Q', 'J', '10', '9', '8', '7', '6', '5', '4', '3', '2'].map((r) => [r, r]), entry.rank));
      app.append(choices('suit', 'Lead: suit', [['S', SUITS.S], ['H', SUITS.H], ['D', SUITS.D], ['C', SUITS.C]], entry.suit));
    }
    app.append(choices('tricks', table.section.tricksWon ? 'Tricks won by declarer' : 'Result', tricksOptions(), entry.tricks));
  }
  if (entry.score) {
    app.append(el('p', { id: 'score' }, [entry.score.offline
      ? 'The score is shown once the server answers.' : 'Score: ' + scoreText(entry.score)]),
      el('p', {}, ['Opponents: check the result' + (entry.score.offline ? '' : ' and the score') + ', then agree.']),
      el('button', { type: 'button', id: 'btn-agree', onclick: () => send() }, ['Opponents agree: send']));
  } else {
    const button = el('button', { type: 'button', id: 'btn-score', onclick: async () => {
      try {
        const reply = await post('/api/score', entryBody());
        if (reply.status === 200) { entry.score = reply.body; message = ''; } else message = reply.body.error + '.';
      } catch (error) {
        // Kept on the phone once agreed, and sent when the server answers again.
        entry.score = { offline: true };
        message = 'The server cannot be reached: the result can still be agreed and is sent when it answers.';
      }
      render();
    } }, ['Show score']);
    if (!complete()) button.setAttribute('disabled', 'disabled');
    app.append(button);
  }
  app.append(el('button', { type: 'button', class: 'secondary', id: 'btn-back', onclick: () => { entry = null; message = ''; render(); } }, ['Back']));
}

function send() {
  const submission = Object.assign({ id: newId() }, entryBody());
  setPending(pending().concat([submission]));
  entry = null;
  render();
  flush();
}

// Sends every waiting result in turn; one the server answered is taken off the list, one that
// did not get through stays and is sent again.
async function flush() {
  for (const submission of pending()) {
    let reply;
    try {
      reply = await post('/api/result', submission);
    } catch (error) {
      setTimeout(flush, RETRY_MS);
      render();
      return;
    }
    if (reply.status === 503 || reply.status === 429) {
      setTimeout(flush, RETRY_MS);
      return;
    }
    setPending(pending().filter((p) => p.id !== submission.id));
    if (reply.status === 200 && (reply.body.traveller || reply.body.percent)) {
      agreed = reply.body;
    } else if (reply.status === 403 && reply.body.director) {
      message = 'Board ' + submission.board + ' was not corrected: ' + reply.body.error + '.';
    } else if (reply.status === 409) {
      message = 'Board ' + submission.board + ' was already entered at this table' + (reply.body.stored
        ? ': ' + contractText(reply.body.stored) + ', ' + scoreText(reply.body.stored) : '') + '.';
    } else if (reply.status !== 200) {
      message = 'Board ' + submission.board + ' was not stored: ' + reply.body.error;
    }
  }
  await load();
}

function leadText(lead) {
  const m = /^(10|[2-9TJQKAx])([CDHS])$/.exec(lead || '');
  return m ? SUITS[m[2]] + m[1].replace('T', '10') : (lead || '');
}

function percentText(percent) {
  if (!percent.compared) return 'Not yet compared: no other table has played this board yet.';
  return 'Your percentage on this board: N/S ' + percent.ns + '%, E/W ' + percent.ew + '%.';
}

// The board the opponents have just agreed: its traveller, with this table's line marked, and
// the table's percentages; gone once the next pairs may be at the table and have not played it.
function renderAgreed(app) {
  const board = agreed.stored.board;
  const stillShown = table.results.some((r) => r.board === board && !r.hidden);
  if (!stillShown) { agreed = null; return; }
  const own = agreed.stored;
  const parts = [el('h2', {}, ['Board ' + board + ' agreed'])];
  if (agreed.percent) parts.push(el('p', { id: 'agreed-percent' }, [percentText(agreed.percent)]));
  if (agreed.traveller) {
    const heads = ['N/S', 'E/W', 'Contract', 'Lead', 'N/S score', 'E/W score'];
    parts.push(el('table', { id: 'traveller' }, [
      el('caption', {}, ['Traveller of board ' + board]),
      el('thead', {}, [el('tr', {}, heads.map((h) => el('th', { scope: 'col' }, [h])))]),
      el('tbody', {}, agreed.traveller.map((line) => {
        const mine = line.round === own.round && line.ns === own.ns && line.ew === own.ew;
        return el('tr', mine ? { class: 'own' } : {}, [String(line.ns), String(line.ew), contractText(line),
          leadText(line.lead), String(line.nsScore), String(line.ewScore)].map((cell) => el('td', {}, withSuits(cell))));
      }))]));
  }
  parts.push(el('button', { type: 'button', class: 'secondary', id: 'btn-agreed-close',
    onclick: () => { agreed = null; render(); } }, ['Close']));
  app.append(el('div', { class: 'note', id: 'agreed' }, parts));
}

function render() {
  const app = document.getElementById('app');
  clear(app);
  if (join) keepEntry();
  if (message) app.append(el('p', { class: 'message', role: 'alert', id: 'message' }, [message]));
  if (!join) { renderJoin(app); return; }
  if (!table) return;
  app.append(el('h1', {}, ['Section ' + table.section.letter + ', table ' + table.table]));
  if (entry) { renderEntry(app); return; }
  if (hand) { renderHand(app); return; }
  if (agreed) renderAgreed(app);
  renderMoves(app);
  if (table.allIn) {
    app.append(el('p', { id: 'finished' }, ['All boards of this table are in.']));
  } else {
    renderPlayers(app);
  }
  renderRounds(app);
  renderPlayedHands(app);
  app.append(el('p', {}, [el('a', { href: '/pair', id: 'link-pair' }, ['Our results so far'])]));
  app.append(el('button', { type: 'button', class: 'secondary', id: 'btn-four-colour', onclick: () => {
    localStorage.setItem('four-colour', fourColours() ? 'no' : 'yes');
    showFourColours();
    render();
  } }, [fourColours() ? 'Suits in red and black' : 'Suits in four colours']));
  renderDirector(app);
}

function start() {
  showFourColours();
  const params = new URLSearchParams(location.search);
  if (params.get('c')) {
    join = { s: sectionNumber(params.get('s')), t: parseInt(params.get('t'), 10) || 0, c: params.get('c').toUpperCase() };
    sessionStorage.setItem('join', JSON.stringify(join));
    history.replaceState(null, '', '/');
  } else {
    join = JSON.parse(sessionStorage.getItem('join') || 'null');
  }
  if (join) entry = JSON.parse(sessionStorage.getItem(entryKey()) || 'null');
  render();
  if (join) {
    load().then(() => { if (pending().length) flush(); })
      .catch(() => { message = 'The server cannot be reached: trying again.'; render(); setTimeout(start, RETRY_MS); });
  }
}

window.addEventListener('online', () => { if (join) flush(); });
start();
