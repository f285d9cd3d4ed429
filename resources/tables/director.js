// The director's page: with the director's code, each section's tables and the boards of their
// round entered so far, the tables behind the others, and the results the program refused.
'use strict';

const REFRESH_MS = 15000;
// Kept in this page only, never in the phone's storage: gone with a reload.
let code = '';
let overview = null;
let message = '';
let timer = null;

function el(tag, attributes, children) {
  const node = document.createElement(tag);
  Object.entries(attributes || {}).forEach(([name, value]) => {
    if (name === 'onsubmit') node.addEventListener('submit', value);
    else if (name === 'onclick') node.addEventListener('click', value);
    else node.setAttribute(name, value);
  });
  (children || []).forEach((child) => node.append(child));
  return node;
}

async function load() {
  const response = await fetch('/api/overview', {
    method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify({ d: code }),
  });
  const body = await response.json();
  if (response.ok) {
    overview = body;
    message = '';
  } else {
    message = body.error + '.';
    if (response.status === 403) { code = ''; overview = null; }
  }
  render();
}

function refresh() {
  clearTimeout(timer);
  if (!code) return;
  load().catch(() => { message = 'The server cannot be reached: trying again.'; render(); })
    .then(() => { if (code) timer = setTimeout(refresh, REFRESH_MS); });
}

function renderSignIn(app) {
  app.append(el('form', { onsubmit: (event) => {
    event.preventDefault();
    code = document.getElementById('director-code').value;
    refresh();
  } }, [
    el('div', { class: 'row' }, [el('label', { for: 'director-code' }, ['Director\u2019s code ']),
      el('input', { type: 'password', id: 'director-code', autocomplete: 'off' })]),
    el('button', { type: 'submit', id: 'btn-director' }, ['Show the tables']),
  ]));
}

function boardsText(table) {
  if (!table.round) return 'all boards in';
  return 'round ' + table.round + ': ' + table.boards.map((b) =>
    'board ' + b.board + (b.entered ? ' in' : ' missing')).join(', ');
}

function renderSection(app, section) {
  app.append(el('h2', {}, ['Section ' + section.letter + (section.round ? ', round ' + section.round : '') +
    (section.description ? ' \u2013 ' + section.description : '')]));
  const late = section.tables.filter((t) => t.late).map((t) => t.table);
  app.append(el('p', { class: late.length ? 'message' : 'note', id: 'late-' + section.letter },
    [late.length ? 'Running late: table ' + late.join(', ') : 'No table is running late.']));
  const rows = section.tables.map((t) => el('tr', { class: t.late ? 'late' : '' }, [
    el('th', { scope: 'row' }, ['Table ' + t.table]),
    el('td', {}, [boardsText(t) + (t.late ? ' (late)' : '')])]));
  app.append(el('table', { id: 'tables-' + section.letter }, [
    el('caption', {}, ['Boards entered at each table of section ' + section.letter]),
    el('thead', {}, [el('tr', {}, [el('th', { scope: 'col' }, ['Table']), el('th', { scope: 'col' }, ['Boards'])])]),
    el('tbody', {}, rows)]));
}

function renderRefused(app) {
  app.append(el('h2', {}, ['Results refused']));
  if (!overview.refused.length) {
    app.append(el('p', { id: 'refused-none' }, ['No result was refused.']));
    return;
  }
  app.append(el('ul', { id: 'refused' }, overview.refused.map((r) => el('li', {}, [
    'Section ' + r.section + ', table ' + r.table + ', round ' + r.round + ', board ' + r.board +
    ': ' + r.sent + ' \u2013 ' + r.why]))));
}

function render() {
  const app = document.getElementById('app');
  while (app.firstChild) app.removeChild(app.firstChild);
  app.append(el('h1', {}, ['Director']));
  if (message) app.append(el('p', { class: 'message', role: 'alert', id: 'message' }, [message]));
  if (!code || !overview) { if (!code) renderSignIn(app); return; }
  overview.sections.forEach((section) => renderSection(app, section));
  renderRefused(app);
  app.append(el('button', { type: 'button', class: 'secondary', id: 'btn-sign-out',
    onclick: () => { code = ''; overview = null; clearTimeout(timer); render(); } }, ['Sign out']));
}

render();
