// The results while the session runs, as the program last computed them: the room's screen
// (every section's ranking, rolling when it is longer than the screen) and a pair's own page
// (its score card, the travellers of the boards it has played, the ranking while it is shown).
// Both ask only for the version until the results change. Written for the browsers of 2017 on.
'use strict';

const ROOM_POLL_MS = 5000;
const PAIR_POLL_MS = 15000;
const RETRY_MS = 5000;
const SUITS = { C: '\u2663', D: '\u2666', H: '\u2665', S: '\u2660', NT: 'NT' };
let shown = null;
let message = '';
let join = null;
let pair = null;

function el(tag, attributes, children) {
  const node = document.createElement(tag);
  Object.entries(attributes || {}).forEach(([name, value]) => {
    if (name === 'onclick') node.addEventListener('click', value);
    else node.setAttribute(name, value);
  });
  (children || []).forEach((child) => node.append(child));
  return node;
}

function clear(node) {
  while (node.firstChild) node.removeChild(node.firstChild);
}

function table(id, caption, headings, rows) {
  return el('table', { id: id }, [el('caption', {}, [caption]),
    el('thead', {}, [el('tr', {}, headings.map((h) => el('th', { scope: 'col' }, [h])))]),
    el('tbody', {}, rows)]);
}

// The text with each suit symbol in a span of its suit's colour, four colours where the players
// chose them on the table's page of this phone.
const SUIT_CLASSES = { '\u2663': 'suit-C', '\u2666': 'suit-D', '\u2665': 'suit-H', '\u2660': 'suit-S' };
function withSuits(text) {
  return String(text).split(/([\u2660\u2663\u2665\u2666])/).filter((part) => part)
    .map((part) => (SUIT_CLASSES[part] ? el('span', { class: SUIT_CLASSES[part] }, [part]) : part));
}

function cells(values, attributes) {
  return el('tr', attributes || {}, values.map((v) => el('td', {}, withSuits(v))));
}

function contractText(contract) {
  const m = /^([1-7])\s*(NT|[CDHS])\s*(x{0,2})$/i.exec(contract || '');
  return m ? m[1] + SUITS[m[2].toUpperCase()] + m[3].toLowerCase() : contract;
}

// The ranking, or why there is none yet: a pair is ranked once one of its boards has been
// played at another table too.
function rankingTable(id, section) {
  if (!section.ranking.length) {
    return el('p', { id: id }, ['No ranking yet: it starts once boards have been played at two tables.']);
  }
  return table(id, 'Ranking, section ' + section.letter,
    ['Place', 'Pair', 'Names', section.scoreHeading],
    section.ranking.map((r) => cells([r.place, r.pair + (r.direction ? ' ' + r.direction : ''), r.names, r.score],
      { 'data-pair': r.pair + ' ' + r.direction })));
}

function renderMessage(app) {
  if (message) app.append(el('p', { class: 'message', role: 'alert', id: 'message' }, [message]));
}

// --- the room's screen
function renderRoom() {
  const app = document.getElementById('app');
  clear(app);
  renderMessage(app);
  if (!shown) return;
  app.append(el('h1', {}, [shown.finished ? 'Final results' : 'Results so far']));
  shown.sections.forEach((section) => {
    app.append(el('section', { class: 'ranking', id: 'section-' + section.letter }, [
      el('h2', {}, [section.description + ' \u2013 ' + section.status]),
      section.rankingShown ? rankingTable('ranking-' + section.letter, section)
        : el('p', { id: 'ranking-hidden-' + section.letter }, ['The ranking is not shown at the moment.'])]));
  });
}

async function pollRoom() {
  try {
    const response = await fetch('/api/room' + (shown ? '?v=' + encodeURIComponent(shown.version) : ''));
    const body = await response.json();
    if (response.ok) {
      message = '';
      if (body.sections) { shown = body; renderRoom(); }
    } else {
      message = body.error + '.';
      shown = null;
      renderRoom();
    }
  } catch (e) {
    message = 'The server cannot be reached: trying again.';
    renderRoom();
  }
  setTimeout(pollRoom, shown ? ROOM_POLL_MS : RETRY_MS);
}

// Longer than the screen: the page rolls down slowly, waits at the end and starts again.
function roll() {
  const bottom = document.documentElement.scrollHeight - window.innerHeight;
  if (bottom <= 0) { setTimeout(roll, 2000); return; }
  if (window.scrollY >= bottom) {
    setTimeout(() => { window.scrollTo(0, 0); setTimeout(roll, 4000); }, 4000);
    return;
  }
  window.scrollBy(0, 2);
  setTimeout(roll, 40);
}

// --- a pair's page
async function post(body) {
  const response = await fetch('/api/pair', {
    method: 'POST', headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify(Object.assign({ s: join.s, t: join.t, c: join.c }, body)),
  });
  return { status: response.status, body: await response.json() };
}

function pointsHeading(text) { return text || 'Points'; }

// "4♠x N 10": the contract, its declarer and the tricks the declarer won, in one cell so that a
// phone's width holds the table.
function playedText(line) {
  if (!line.contract) return '';
  return [contractText(line.contract), line.declarer, line.declarer ? String(line.tricks) : '']
    .filter((part) => part).join(' ');
}

// The pair's own score: what it scored, or less what the other side scored.
function ownScore(own, other) {
  if (Number(own) > 0) return '+' + own;
  if (Number(other) > 0) return '-' + other;
  return own || '';
}

// A board played at one table only has nothing to be compared with yet.
function pointsText(compared, points) {
  return compared ? points : 'not yet compared';
}

function renderCard(app) {
  const rows = shown.card.map((line) => cells([line.board, line.against, playedText(line),
    ownScore(line.score, line.againstScore), pointsText(line.compared, line.points)], { 'data-board': line.board }));
  app.append(table('card', 'Score card', ['Board', 'Against', 'Contract', 'Score',
    pointsHeading(shown.pointsName)], rows));
}

function renderTravellers(app) {
  if (!shown.travellersShown) return;
  shown.travellers.forEach((board) => {
    const rows = board.lines.map((line) => {
      const own = (line.ns === shown.pair && shown.direction === 'N/S') || (line.ew === shown.pair && shown.direction === 'E/W');
      return cells([line.ns, line.ew, playedText(line), line.nsScore, line.ewScore,
        pointsText(board.lines.length > 1, line.nsPoints), pointsText(board.lines.length > 1, line.ewPoints)],
      own ? { class: 'own' } : {});
    });
    const points = pointsHeading(shown.pointsName);
    app.append(table('traveller-' + board.board, 'Board ' + board.board, ['N/S', 'E/W', 'Contract',
      'N/S score', 'E/W score', 'N/S ' + points, 'E/W ' + points], rows));
  });
}

function renderPair() {
  const app = document.getElementById('app');
  clear(app);
  renderMessage(app);
  if (!join) {
    app.append(el('h1', {}, ['Our results']),
      el('p', {}, ['Open this page from your table\u2019s page or its QR code.']));
    return;
  }
  if (shown && shown.pairs) {
    if (!shown.card) app.append(el('h1', {}, ['Our results: which pair are you?']));
    // The pair of each side that sits at the table last keeps the side's plain id.
    const lastOfSide = (p, i) => !shown.pairs.slice(i + 1).some((q) => q.direction === p.direction);
    app.append(el('nav', { class: 'row', 'aria-label': 'Pairs at this table' }, shown.pairs.map((p, i) =>
      el('button', { type: 'button', id: 'pair-' + p.direction.replace('/', '') + (lastOfSide(p, i) ? '' : '-' + p.pair),
        class: pair && pair.pair === p.pair && pair.direction === p.direction ? '' : 'secondary',
        onclick: () => { pair = p; sessionStorage.setItem('pair', JSON.stringify(p)); shown = null; loadPair(); } },
      [p.direction + ' pair ' + p.pair]))));
  }
  app.append(el('a', { href: '/', id: 'link-table' }, ['Back to the table']));
  if (!shown || !shown.card) return;
  app.append(el('h1', {}, ['Pair ' + shown.pair + ' ' + shown.direction + (shown.names ? ': ' + shown.names : '')]),
    el('p', { id: 'status' }, [shown.description + ' \u2013 ' + shown.status]));
  renderCard(app);
  renderTravellers(app);
  if (shown.finished) {
    app.append(el('p', {}, [el('a', { href: '/results', id: 'link-results' }, ['The full results of the session'])]));
  }
  if (shown.rankingShown) {
    if (shown.finished) app.append(el('h2', {}, ['Final ranking']));
    app.append(rankingTable('ranking', shown));
  } else {
    app.append(el('p', { id: 'ranking-hidden' }, ['The ranking is not shown at the moment.']));
  }
}

async function loadPair() {
  try {
    const asked = pair ? { pair: pair.pair, direction: pair.direction } : {};
    if (pair && shown && shown.card) asked.v = shown.version;
    const reply = await post(asked);
    if (reply.status === 200) {
      message = '';
      // An answer of the version alone: the page shown is still the pair's page.
      if (reply.body.pairs) shown = reply.body;
    } else {
      message = reply.body.error + '.';
      // The pair has moved on to another table: its phone there shows it again.
      if (reply.status === 403 && pair) { pair = null; sessionStorage.removeItem('pair'); return loadPair(); }
    }
  } catch (e) {
    message = 'The server cannot be reached: trying again.';
  }
  renderPair();
}

function pollPair() {
  const again = () => setTimeout(pollPair, PAIR_POLL_MS);
  loadPair().then(again, again);
}

function sectionNumber(text) {
  const letter = String(text).trim().toUpperCase();
  if (/^[A-Z]$/.test(letter)) return letter.charCodeAt(0) - 64;
  const number = parseInt(letter, 10);
  return number > 0 ? number : 0;
}

function startPair() {
  const params = new URLSearchParams(location.search);
  if (params.get('c')) {
    join = { s: sectionNumber(params.get('s')), t: parseInt(params.get('t'), 10) || 0, c: params.get('c').toUpperCase() };
    sessionStorage.setItem('join', JSON.stringify(join));
    history.replaceState(null, '', '/pair');
  } else {
    join = JSON.parse(sessionStorage.getItem('join') || 'null');
  }
  pair = JSON.parse(sessionStorage.getItem('pair') || 'null');
  renderPair();
  if (join) pollPair();
}

document.documentElement.className = localStorage.getItem('four-colour') === 'yes' ? 'four-colour' : '';
if (document.body.dataset.page === 'room') {
  pollRoom();
  roll();
} else {
  startPair();
}
