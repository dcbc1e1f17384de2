// Edit mode of the live page: the served panel laid out on the running
// windows.  A placement is selected by a click (outline, corner handles, its
// line of the panel file), moved by dragging or with the arrow keys (ten
// pixels with Shift), resized from its corners (in proportion unless Alt is
// held), snapped to the window's and the other placements' edges, deleted
// and duplicated; gauges are added from the palette, parameters strings
// edited with the reference's options, windows added, renamed, removed and
// configured.  Every edit goes to the server with the revision the page last
// saw and answers the panel as it is after it; the server's panel is the one
// truth, so a page that is behind is told so and reads it again.
'use strict';

const SNAP_PX = 6;  // screen pixels an edge snaps across
const WINDOW_KEYS = [['ident', 'ident'], ['size_mm', 'size (w,h)'], ['position', 'position']];

const editor = {
  on: false,
  model: null,      // the panel as /api/panel gives it
  selected: null,   // the selected gauge's line
  palette: null,    // the gauges that may be added
  queue: Promise.resolve(),
};
window.panelEditor = editor;

// ---------------------------------------------------------------------------
// The model and the edits.

function modelWindow(ident) {
  return editor.model && editor.model.windows.find((w) => w.ident === ident);
}

function findGauge(line) {
  for (const w of (editor.model ? editor.model.windows : [])) {
    const g = w.gauges.find((x) => x.line === line);
    if (g) return { window: w, gauge: g };
  }
  return null;
}

function paletteEntry(name) {
  return editor.palette && editor.palette.find((p) => p.gauge.toLowerCase() === name.toLowerCase());
}

function editMessage(text) {
  $('edit-message').textContent = text;
  $('edit-message').hidden = !text;
}

// A request that answers the panel.  An answer at an older revision than
// the page shows is dropped: a read that was on its way while an edit was
// made must not take the edit back off the page.  After a refused edit the
// answer is shown whatever it says (`always`): the server's panel is the one
// truth.  Resolves to the answer, shown or not.
async function requestModel(method, path, params, always) {
  const model = await request(method, path, params);
  if (always || !editor.model || !(model.revision < editor.model.revision)) showModel(model);
  return model;
}

async function readModel(always) {
  try {
    await requestModel('GET', '/api/panel', undefined, always);
  } catch (e) {
    editMessage(e.message);
  }
}

// An edit, after those already on their way: sent with the revision the
// page has then.  Resolves to the new model, or null when it was refused.
function edit(action, params) {
  const run = async () => {
    if (!editor.model) return null;
    try {
      const model = await requestModel('POST', `/api/panel/${action}`, Object.assign({ revision: editor.model.revision }, params));
      editMessage('');
      return model;
    } catch (e) {
      editMessage(e.message);
      await readModel(true);  // a refused edit leaves the panel as the server has it
      return null;
    }
  };
  editor.queue = editor.queue.then(run);
  return editor.queue;
}

// The gauge line's own fields as the place edit sends them.
function placeParams(g, changes) {
  const p = { line: g.line, x: g.x, y: g.y, width: g.width ?? '', height: g.height ?? '' };
  return Object.assign(p, changes);
}

// The selection follows its gauge when lines move (a window's title line
// added above it, an undo): the same gauge on the same line, else the line
// that reads as its line did.
function followSelection(before) {
  if (editor.selected === null || !before) return;
  const now = findGauge(editor.selected);
  if (now && now.gauge.gauge === before.gauge) return;
  let found = null;
  for (const w of editor.model.windows) found = found || w.gauges.find((g) => g.text === before.text);
  editor.selected = found ? found.line : null;
}

function showModel(model) {
  const before = editor.selected !== null ? findGauge(editor.selected) : null;
  editor.model = model;
  live.panelRevision = model.revision;
  followSelection(before && before.gauge);
  $('edit-file').textContent = model.editable
    ? `${model.file}, revision ${model.revision}` : model.why || 'this session has no panel to edit';
  $('undo').disabled = !model.can_undo;
  $('redo').disabled = !model.can_redo;
  for (const id of ['save', 'save-as']) $(id).disabled = !model.editable;
  renderLayers();
  renderSelection();
  renderWindowEditor();
}

// ---------------------------------------------------------------------------
// The boxes over the pictures.

function renderLayers() {
  for (const [ident, entry] of shown) renderLayer(ident, entry);
}

function renderLayer(ident, entry) {
  const layer = entry.layer;
  layer.hidden = !editor.on;
  if (!editor.on) return;
  const w = modelWindow(ident);
  const zoom = live.zoom;
  layer.replaceChildren();
  if (!w) return;
  for (const g of w.gauges) {
    if (!g.box || !g.drawn) continue;
    const box = document.createElement('div');
    box.className = 'edit-box' + (g.line === editor.selected ? ' selected' : '') + (g.placeholder ? ' missing' : '');
    box.dataset.line = g.line;
    box.title = `line ${g.line}: ${g.text}`;
    placeBox(box, g.box, zoom);
    if (g.line === editor.selected) {
      for (const corner of ['nw', 'ne', 'sw', 'se']) {
        const handle = document.createElement('div');
        handle.className = `handle ${corner}`;
        handle.dataset.corner = corner;
        box.append(handle);
      }
    }
    layer.append(box);
  }
}

function placeBox(element, [x, y, w, h], zoom) {
  element.style.left = `${x * zoom}px`;
  element.style.top = `${y * zoom}px`;
  element.style.width = `${Math.max(w, 1) * zoom}px`;
  element.style.height = `${Math.max(h, 1) * zoom}px`;
}

// The nearest edge of `edges` within reach of any of `mine`: the shift that
// lays them flush, 0 for none.
function snapShift(mine, edges, reach) {
  let best = 0, bestDistance = reach + 1;
  for (const m of mine) {
    for (const e of edges) {
      const d = Math.abs(e - m);
      if (d <= reach && d < bestDistance) { best = e - m; bestDistance = d; }
    }
  }
  return best;
}

function snapEdges(w, line) {
  const xs = [0], ys = [0];
  if (w.width) xs.push(w.width);
  if (w.height) ys.push(w.height);
  for (const g of w.gauges) {
    if (g.line === line || !g.box || !g.drawn) continue;
    xs.push(g.box[0], g.box[0] + g.box[2]);
    ys.push(g.box[1], g.box[1] + g.box[3]);
  }
  return { xs, ys };
}

function snapping() { return $('snap').checked; }

// A gesture on a window's boxes: a move from the box, a resize from a
// handle.  The box follows the pointer; the edit is sent when it comes up.
function attachLayer(ident, entry) {
  const layer = entry.layer;
  let gesture = null;
  layer.addEventListener('pointerdown', (event) => {
    if (event.button !== 0 || !editor.on) return;
    event.preventDefault();
    if (typing(document.activeElement)) document.activeElement.blur();
    const target = event.target.closest('.edit-box');
    if (!target) {
      select(null);
      return;
    }
    const line = Number(target.dataset.line);
    if (editor.selected !== line) select(line);
    const found = findGauge(line);
    if (!found) return;
    const handle = event.target.closest('.handle');
    const boxElement = layer.querySelector(`.edit-box[data-line="${line}"]`);
    layer.setPointerCapture(event.pointerId);
    gesture = { line, corner: handle ? handle.dataset.corner : null, x0: event.clientX, y0: event.clientY,
                box: found.gauge.box.slice(), now: found.gauge.box.slice(), element: boxElement, window: found.window };
  });
  layer.addEventListener('pointermove', (event) => {
    if (!gesture) return;
    const zoom = live.zoom;
    const dx = (event.clientX - gesture.x0) / zoom, dy = (event.clientY - gesture.y0) / zoom;
    gesture.now = gesture.corner ? resized(gesture, dx, dy, event.altKey) : moved(gesture, dx, dy);
    placeBox(gesture.element, gesture.now, zoom);
  });
  const finish = (event, cancelled) => {
    if (!gesture) return;
    const g = gesture;
    gesture = null;
    if (cancelled) { renderLayers(); return; }
    const [x0, y0, w0, h0] = g.box, [x1, y1, w1, h1] = g.now;
    if (x0 === x1 && y0 === y1 && w0 === w1 && h0 === h1) return;
    const found = findGauge(g.line);
    if (!found) return;
    const gauge = found.gauge;
    const [sx, sy] = found.window.scale;
    const changes = { x: gauge.x + Math.round((x1 - x0) / sx), y: gauge.y + Math.round((y1 - y0) / sy) };
    if (g.corner) {
      changes.width = Math.round(w1 / sx);
      // A line without a height keeps the gauge's proportions, unless the
      // resize changed them.
      if (gauge.height !== null || g.free) changes.height = Math.round(h1 / sy);
    }
    edit('place', placeParams(gauge, changes));
  };
  layer.addEventListener('pointerup', (event) => finish(event, false));
  layer.addEventListener('pointercancel', (event) => finish(event, true));
}

function moved(g, dx, dy) {
  let [x, y, w, h] = g.box;
  x = Math.round(x + dx);
  y = Math.round(y + dy);
  if (snapping()) {
    const edges = snapEdges(g.window, g.line);
    const reach = SNAP_PX / live.zoom;
    x += snapShift([x, x + w], edges.xs, reach);
    y += snapShift([y, y + h], edges.ys, reach);
  }
  return [x, y, w, h];
}

function resized(g, dx, dy, free) {
  const [x0, y0, w0, h0] = g.box;
  const west = g.corner.includes('w'), north = g.corner.includes('n');
  // The corner dragged, the opposite one holding still.
  let cx = (west ? x0 : x0 + w0) + dx, cy = (north ? y0 : y0 + h0) + dy;
  const ax = west ? x0 + w0 : x0, ay = north ? y0 + h0 : y0;
  if (snapping()) {
    const edges = snapEdges(g.window, g.line);
    const reach = SNAP_PX / live.zoom;
    cx += snapShift([cx], edges.xs, reach);
    cy += snapShift([cy], edges.ys, reach);
  }
  let w = Math.max(1, Math.round(Math.abs(cx - ax))), h = Math.max(1, Math.round(Math.abs(cy - ay)));
  g.free = free;
  if (!free) h = Math.max(1, Math.round(w * h0 / w0));
  const x = west ? ax - w : ax, y = north ? ay - h : ay;
  return [x, y, w, h];
}

function select(line) {
  editor.selected = line;
  renderLayers();
  renderSelection();
  renderWindowEditor();
}

// ---------------------------------------------------------------------------
// The selected gauge.

function renderSelection() {
  const found = editor.selected !== null ? findGauge(editor.selected) : null;
  $('selection').hidden = !found;
  for (const id of ['duplicate', 'delete']) $(id).disabled = !found;
  if (!found) return;
  const g = found.gauge;
  $('sel-gauge').textContent = `${g.gauge} on ${found.window.title || found.window.section}`;
  $('sel-line').textContent = `line ${g.line}: ${g.text}`;
  for (const key of ['x', 'y', 'width', 'height']) {
    const input = $(`sel-${key}`);
    if (document.activeElement !== input) input.value = g[key] ?? '';
  }
  const field = $('sel-parameters');
  if (document.activeElement !== field) field.value = g.parameters ?? '';
  const entry = paletteEntry(g.gauge);
  const options = entry ? entry.options : [];
  $('sel-examples').replaceChildren(...options.map((o) => {
    const option = document.createElement('option');
    option.value = o.example;
    option.label = o.option;
    return option;
  }));
  $('sel-options').replaceChildren(...options.map((o) => {
    const item = document.createElement('li');
    const example = document.createElement('code');
    example.textContent = o.example;
    example.className = 'example';
    example.title = 'use this example';
    example.addEventListener('click', () => { field.value = o.example; applyParameters(); });
    item.append(o.option + ': ', example, ' ' + o.effect);
    return item;
  }));
  $('sel-no-options').hidden = !entry || entry.options.length > 0;
  showAdvice(g, entry);
}

// The warning for a parameters string: the server's for the line as it
// stands, the reference's at once while it is typed.
function showAdvice(g, entry) {
  const typed = $('sel-parameters').value.trim();
  let text = '';
  if (typed && entry && entry.takes_parameters === false)
    text = `${g.gauge} takes no parameters: "${typed}" does nothing`;
  else if (typed === (g.parameters ?? '') && g.advice)
    text = `${g.gauge} ${g.advice}`;
  $('sel-advice').textContent = text;
  $('sel-advice').hidden = !text;
}

function applyParameters() {
  const found = findGauge(editor.selected);
  if (!found) return;
  const value = $('sel-parameters').value.trim();
  if (value === (found.gauge.parameters ?? '')) return;
  edit('parameters', { line: found.gauge.line, value });
}

function applyPlaceField() {
  const found = findGauge(editor.selected);
  if (!found) return;
  const g = found.gauge;
  const changes = {};
  for (const key of ['x', 'y', 'width', 'height']) changes[key] = $(`sel-${key}`).value.trim();
  if (String(g.x) === changes.x && String(g.y) === changes.y && String(g.width ?? '') === changes.width &&
      String(g.height ?? '') === changes.height) return;
  edit('place', Object.assign({ line: g.line }, changes));
}

function nudge(dx, dy) {
  const found = findGauge(editor.selected);
  if (!found) return;
  const g = found.gauge;
  edit('place', placeParams(g, { x: g.x + dx, y: g.y + dy }));
}

async function duplicate() {
  const found = findGauge(editor.selected);
  if (!found) return;
  const g = found.gauge;
  const model = await edit('add', { window: found.window.section_line, gauge: g.gauge, x: g.x + 10, y: g.y + 10,
                                    width: g.width ?? '', height: g.height ?? '', parameters: g.parameters ?? '' });
  if (model) selectLastOf(found.window.section_line);
}

function remove() {
  const found = findGauge(editor.selected);
  if (!found) return;
  editor.selected = null;
  edit('remove', { line: found.gauge.line });
}

// The gauge added last to a window: its last line.
function selectLastOf(sectionLine) {
  const w = editor.model.windows.find((x) => x.section_line === sectionLine);
  if (w && w.gauges.length) select(w.gauges[w.gauges.length - 1].line);
}

// ---------------------------------------------------------------------------
// The palette: a card dragged onto a window adds its gauge there at its
// default size, its top left corner under the pointer.

async function loadPalette() {
  if (editor.palette) return;
  try {
    editor.palette = (await request('GET', '/api/palette')).gauges;
  } catch (e) {
    editMessage(e.message);
    editor.palette = [];
  }
  const list = $('palette-list');
  list.replaceChildren(...editor.palette.map((p) => {
    const card = document.createElement('li');
    card.className = 'card';
    card.dataset.gauge = p.gauge;
    const face = document.createElement('img');
    face.src = `/api/palette/face?gauge=${encodeURIComponent(p.gauge)}`;
    face.alt = '';
    face.loading = 'lazy';
    face.draggable = false;
    const name = document.createElement('span');
    name.className = 'name';
    name.textContent = p.name;
    const size = document.createElement('span');
    size.className = 'size';
    size.textContent = `${p.module}, ${p.width_mm}${p.height_mm ? ' x ' + p.height_mm : ''}`;
    card.title = p.summary || p.gauge;
    card.append(face, name, size);
    attachCard(card, p);
    return card;
  }));
  filterPalette();
  renderSelection();
}

function filterPalette() {
  const words = $('palette-search').value.toLowerCase().split(/\s+/).filter(Boolean);
  for (const card of $('palette-list').children) {
    const name = card.dataset.gauge.toLowerCase();
    card.hidden = !words.every((w) => name.includes(w));
  }
}

function attachCard(card, p) {
  let ghost = null;
  card.addEventListener('pointerdown', (event) => {
    if (event.button !== 0 || !editor.on) return;
    event.preventDefault();
    card.setPointerCapture(event.pointerId);
    ghost = card.querySelector('img').cloneNode();
    ghost.className = 'ghost';
    ghost.style.width = `${p.width_mm * live.zoom}px`;
    document.body.append(ghost);
    moveGhost(event);
  });
  const moveGhost = (event) => {
    ghost.style.left = `${event.clientX}px`;
    ghost.style.top = `${event.clientY}px`;
  };
  card.addEventListener('pointermove', (event) => { if (ghost) moveGhost(event); });
  card.addEventListener('pointerup', async (event) => {
    if (!ghost) return;
    ghost.remove();
    ghost = null;
    const under = document.elementsFromPoint(event.clientX, event.clientY).find((e) => e.classList.contains('edit-layer'));
    if (!under) return;
    const ident = Number(under.dataset.window);
    const w = modelWindow(ident);
    if (!w) return;
    const rect = under.getBoundingClientRect();
    const [sx, sy] = w.scale;
    const x = Math.floor((event.clientX - rect.left) / live.zoom / sx);
    const y = Math.floor((event.clientY - rect.top) / live.zoom / sy);
    const model = await edit('add', { window: w.section_line, gauge: p.gauge, x, y });
    if (model) selectLastOf(w.section_line);
  });
  card.addEventListener('pointercancel', () => { if (ghost) ghost.remove(); ghost = null; });
}

// ---------------------------------------------------------------------------
// The windows: title, keys, open or closed, added and removed.

function renderWindowEditor() {
  const list = $('window-editor-list');
  if (!editor.model) return;
  // Fields being typed in keep their text.
  if (typing(document.activeElement) && list.contains(document.activeElement)) return;
  list.replaceChildren(...editor.model.windows.map((w) => {
    const item = document.createElement('li');
    item.className = 'window-edit';
    const head = document.createElement('div');
    head.className = 'window-head';
    head.textContent = `[${w.section}]` + (w.ident !== null ? `, ident ${w.ident}` : '');
    item.append(head);
    if (!w.vcockpit) {
      item.append(field('title', w.title, (value) => edit('title', { window: w.section_line, title: value })));
    }
    for (const [key, label] of WINDOW_KEYS) {
      if (w.vcockpit && key === 'ident') continue;
      item.append(field(label, w.keys[key] ?? '', (value) => edit('key', { window: w.section_line, key, value })));
    }
    // Gauges placed with width 0 run without a picture: no box to click,
    // so they are listed here to be selected.
    const hidden = w.gauges.filter((g) => !g.drawn);
    if (hidden.length) {
      const list = document.createElement('div');
      list.className = 'window-hidden';
      list.append('not drawn: ');
      for (const g of hidden) {
        const pick = document.createElement('button');
        pick.type = 'button';
        pick.className = 'link' + (g.line === editor.selected ? ' selected' : '');
        pick.textContent = g.gauge.split('!').pop();
        pick.title = `line ${g.line}: ${g.text}`;
        pick.addEventListener('click', () => select(g.line));
        list.append(pick, ' ');
      }
      item.append(list);
    }
    const row = document.createElement('div');
    row.className = 'window-row';
    if (!w.vcockpit) {
      row.append(checkbox('visible at start', (w.keys.visible ?? '1') !== '0',
                          (on) => edit('key', { window: w.section_line, key: 'visible', value: on ? '1' : '0' })));
      row.append(checkbox('open now', w.open, (on) =>
        act('POST', '/api/window', { window: w.ident, action: on ? 'open' : 'close' }).then(() => readModel())));
      const removeButton = document.createElement('button');
      removeButton.type = 'button';
      removeButton.textContent = 'Remove window';
      removeButton.addEventListener('click', () => edit('remove-window', { window: w.section_line }));
      row.append(removeButton);
    }
    item.append(row);
    return item;
  }));
}

function field(label, value, apply) {
  const wrap = document.createElement('label');
  wrap.className = 'window-field';
  const input = document.createElement('input');
  input.value = value;
  input.size = 14;
  input.addEventListener('change', () => { if (input.value !== value) apply(input.value); });
  input.addEventListener('keydown', (event) => { if (event.key === 'Enter') input.blur(); });
  wrap.append(label + ' ', input);
  return wrap;
}

function checkbox(label, checked, apply) {
  const wrap = document.createElement('label');
  const box = document.createElement('input');
  box.type = 'checkbox';
  box.checked = checked;
  box.addEventListener('change', () => apply(box.checked));
  wrap.append(box, ' ' + label);
  return wrap;
}

function addWindow() {
  const title = $('new-window-title').value.trim() || 'New Window';
  const params = { title, ident: $('new-window-ident').value.trim(), size_mm: $('new-window-size').value.trim(),
                   visible: '1' };
  edit('add-window', params).then((model) => {
    if (model) for (const id of ['new-window-title', 'new-window-ident']) $(id).value = '';
  });
}

// ---------------------------------------------------------------------------
// Undo, redo, save; the mode itself; the keys.

function undo() { if (editor.model && editor.model.can_undo) edit('undo', {}); }
function redo() { if (editor.model && editor.model.can_redo) edit('redo', {}); }

async function save(name) {
  const params = name ? { name } : {};
  const model = await edit('save', params);
  if (model && model.saved) editMessage(`saved ${model.saved}`);
}

function setEditing(on) {
  editor.on = on;
  document.body.classList.toggle('editing', on);
  $('edit').textContent = on ? 'Done editing' : 'Edit layout';
  $('edit').setAttribute('aria-pressed', String(on));
  $('edit-bar').hidden = !on;
  $('edit-side').hidden = !on;
  if (on) {
    loadPalette();
    readModel();
  } else {
    editor.selected = null;
    renderLayers();
  }
}

// Whether keys go to a field being typed in (not a box or a button).
function typing(target) {
  if (!target) return false;
  if (target.tagName === 'INPUT') return !['checkbox', 'radio', 'button'].includes(target.type);
  return target.tagName === 'TEXTAREA' || target.tagName === 'SELECT';
}

document.addEventListener('keydown', (event) => {
  const ctrl = event.ctrlKey || event.metaKey;
  const key = event.key.toLowerCase();
  if (ctrl && key === 's') {
    event.preventDefault();
    if (!editor.model) readModel().then(() => save(''));
    else save('');
    return;
  }
  if (!editor.on || typing(event.target)) return;
  if (ctrl && key === 'z') {
    event.preventDefault();
    if (event.shiftKey) redo(); else undo();
  } else if (ctrl && key === 'y') {
    event.preventDefault();
    redo();
  } else if (ctrl && key === 'd') {
    event.preventDefault();
    duplicate();
  } else if (editor.selected !== null && event.key.startsWith('Arrow')) {
    event.preventDefault();
    const step = event.shiftKey ? 10 : 1;
    const [dx, dy] = { ArrowLeft: [-step, 0], ArrowRight: [step, 0], ArrowUp: [0, -step], ArrowDown: [0, step] }[event.key];
    nudge(dx, dy);
  } else if (editor.selected !== null && (event.key === 'Delete' || event.key === 'Backspace')) {
    event.preventDefault();
    remove();
  } else if (event.key === 'Escape') {
    select(null);
  }
});

// Hooks for the live page: a window shown, the state read, the zoom changed.
editor.windowShown = (ident, entry) => {
  attachLayer(ident, entry);
  renderLayer(ident, entry);
};
editor.stateSeen = (state) => {
  // Another page's edit, or a scenario loaded: read the panel again.
  if (editor.on && editor.model && state.panel_revision !== undefined && state.panel_revision !== editor.model.revision)
    readModel();
  else if (editor.on && state.generation !== undefined && editor.windowsSeen !== JSON.stringify(state.windows)) {
    editor.windowsSeen = JSON.stringify(state.windows);
    readModel();
  }
};
editor.zoomed = renderLayers;
// Windows the live page showed before this script ran (its first answer
// can come in while this script is still on its way).
for (const [ident, entry] of shown) editor.windowShown(ident, entry);

$('edit').addEventListener('click', () => setEditing(!editor.on));
$('undo').addEventListener('click', undo);
$('redo').addEventListener('click', redo);
$('save').addEventListener('click', () => save(''));
$('save-as').addEventListener('click', () => {
  const name = $('save-name').value.trim();
  if (name) save(name);
});
$('duplicate').addEventListener('click', duplicate);
$('delete').addEventListener('click', remove);
$('palette-search').addEventListener('input', filterPalette);
$('sel-parameters').addEventListener('change', applyParameters);
$('sel-parameters').addEventListener('keydown', (event) => { if (event.key === 'Enter') applyParameters(); });
$('sel-parameters').addEventListener('input', () => {
  const found = findGauge(editor.selected);
  if (found) showAdvice(found.gauge, paletteEntry(found.gauge.gauge));
});
for (const key of ['x', 'y', 'width', 'height']) {
  $(`sel-${key}`).addEventListener('change', applyPlaceField);
  $(`sel-${key}`).addEventListener('keydown', (event) => { if (event.key === 'Enter') applyPlaceField(); });
}
$('add-window').addEventListener('click', addWindow);
