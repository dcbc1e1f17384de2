// The live panel's page: the open panel windows' pictures from one stream
// of frames, the pointer forwarded to the bench at window pixels, the
// controls, and the key events and variables as the bench has them now.
'use strict';

const MOST_FRAMES_BEHIND = 8;   // frames waiting to be drawn before the stream starts again from the latest
const STATE_INTERVAL_MS = 250;
const DRAG_THRESHOLD = 3;       // window pixels a press may move and still click
const HOLD_DELAY_MS = 300;      // a press kept this long, unmoved, is held: its rectangle repeats
const CURSORS = { '-1': ['none', 'default'], 0: ['inactive', 'default'], 1: ['increase', 'n-resize'],
                  2: ['decrease', 's-resize'], 5: ['push', 'pointer'] };

// What tests and curious people can read: frames shown per window, the
// bytes the stream brought, the last state.
const live = { frames: {}, streamBytes: 0, state: null, zoom: 1 };
window.livePanel = live;

const $ = (id) => document.getElementById(id);

function message(text) {
  const m = $('message');
  m.textContent = text;
  m.hidden = !text;
}

// A request to the bench; its JSON, or an Error carrying the server's reason.
async function request(method, path, params) {
  const query = params ? '?' + new URLSearchParams(params).toString() : '';
  const response = await fetch(path + query, { method, cache: 'no-store' });
  const body = await response.json().catch(() => ({}));
  if (!response.ok) throw new Error(body.error || `${method} ${path}: ${response.status}`);
  return body;
}

async function act(method, path, params) {
  try {
    const result = await request(method, path, params);
    message('');
    return result;
  } catch (e) {
    message(e.message);
    return null;
  }
}

// ---------------------------------------------------------------------------
// Window pictures.

const shown = new Map();  // ident -> { figure, img, url, running }

function windowLabel(w) {
  if (w.vcockpit) return `virtual cockpit ${w.vcockpit}${w.texture ? ' (' + w.texture + ')' : ''}`;
  const name = w.name ? ` (${w.name})` : '';
  return `${w.title || 'Window ' + w.ident}${name}, ident ${w.ident}`;
}

// The window pixel under a pointer event, from the window's size as the
// bench gives it (the image itself has no size while a new frame loads).
function windowPixel(entry, event) {
  const rect = entry.img.getBoundingClientRect();
  const x = Math.floor((event.clientX - rect.left) * entry.width / rect.width);
  const y = Math.floor((event.clientY - rect.top) * entry.height / rect.height);
  return { x: Math.min(Math.max(x, 0), entry.width - 1), y: Math.min(Math.max(y, 0), entry.height - 1) };
}

function sizePicture(entry) {
  entry.img.style.width = `${Math.round(entry.width * live.zoom)}px`;
  entry.img.style.height = `${Math.round(entry.height * live.zoom)}px`;
}

// ---------------------------------------------------------------------------
// The pictures: one stream of frames (GET /api/frames, Server-Sent Events),
// each with every open window's rectangles that changed since the frame
// this page has, drawn onto the window's canvas in order.  A canvas is kept
// by window ident, so that a frame for a window not on the page yet is not
// lost.  A page that falls behind (a busy or hidden tab) starts the stream
// again: the server sends the latest pictures whole, never a queue.

const pictures = new Map();  // ident -> { canvas, g }
const stream = { number: 0, behind: 0, drawing: Promise.resolve(), waiting: false };

function pictureOf(ident) {
  let p = pictures.get(ident);
  if (!p) {
    const canvas = document.createElement('canvas');
    canvas.className = 'panel-picture';
    canvas.id = `window-${ident}`;
    canvas.dataset.window = ident;
    canvas.width = canvas.height = 0;
    p = { canvas, g: canvas.getContext('2d') };
    pictures.set(ident, p);
  }
  return p;
}

async function decodePatch(patch) {
  const bytes = Uint8Array.from(atob(patch.png), (c) => c.charCodeAt(0));
  return createImageBitmap(new Blob([bytes], { type: 'image/png' }));
}

async function drawFrame(frame) {
  const bitmaps = await Promise.all(frame.windows.map((w) => Promise.all(w.patches.map(decodePatch))));
  frame.windows.forEach((w, i) => {
    const p = pictureOf(w.window);
    if (p.canvas.width !== w.width || p.canvas.height !== w.height) {
      p.canvas.width = w.width;
      p.canvas.height = w.height;
    }
    w.patches.forEach((r, k) => {
      p.g.clearRect(r.x, r.y, r.width, r.height);
      p.g.drawImage(bitmaps[i][k], r.x, r.y);
      bitmaps[i][k].close();
    });
    live.frames[w.window] = (live.frames[w.window] || 0) + 1;
    p.canvas.dispatchEvent(new CustomEvent('frame', { detail: { changed: w.patches.length > 0 } }));
  });
}

function openStream() {
  const number = ++stream.number;
  const source = new EventSource('/api/frames');
  stream.behind = 0;
  source.onmessage = (event) => {
    if (number !== stream.number) return;
    if (stream.behind >= MOST_FRAMES_BEHIND) {
      source.close();
      openStream();
      return;
    }
    live.streamBytes += event.data.length;
    const frame = JSON.parse(event.data);
    stream.behind += 1;
    stream.drawing = stream.drawing
      .then(() => (number === stream.number ? drawFrame(frame) : null))
      .catch(() => {})
      .finally(() => { if (number === stream.number) stream.behind -= 1; });
  };
  // Refused (the pictures go to as many pages as they may) or the server
  // gone: the browser gives the stream up; try again in a while.
  source.onerror = () => {
    if (source.readyState !== EventSource.CLOSED || number !== stream.number) return;
    stream.waiting = true;
    message('the pictures cannot come now (they go to as many pages as they may, or the bench has stopped): trying again');
    setTimeout(() => { if (number === stream.number) openStream(); }, 3000);
  };
  source.onopen = () => {
    if (stream.waiting) message('');
    stream.waiting = false;
  };
  source.addEventListener('failure', (event) => {
    try { message(JSON.parse(event.data).error); } catch (e) { /* not ours */ }
  });
}

function attachPointer(ident, entry) {
  const img = entry.img;
  let press = null;
  let lastHover = 0;
  // A press held past HOLD_DELAY_MS without moving is pressed on the bench
  // until the pointer comes up, wherever that is: the rectangle under it
  // repeats at every panel update, as the bench's `hold` does.
  const release = (p) => {
    clearTimeout(p.timer);
    if (p.held) act('POST', '/api/release');
  };
  img.addEventListener('pointerdown', (event) => {
    if (event.button !== 0) return;
    event.preventDefault();
    img.setPointerCapture(event.pointerId);
    const p = { start: windowPixel(entry, event), end: null, moves: 0, held: false, timer: 0 };
    p.timer = setTimeout(async () => {
      if (press !== p) return;
      p.held = true;
      const r = await act('POST', '/api/press', { window: ident, x: p.start.x, y: p.start.y });
      if (r) live.lastClick = Object.assign({ window: ident, time: performance.now(), held: true }, r);
      if (press !== p) act('POST', '/api/release');  // came up while the press was on its way
    }, HOLD_DELAY_MS);
    press = p;
  });
  img.addEventListener('pointermove', (event) => {
    const at = windowPixel(entry, event);
    if (press) {
      press.end = at;
      press.moves += 1;
      if (!press.held && Math.abs(at.x - press.start.x) + Math.abs(at.y - press.start.y) >= DRAG_THRESHOLD)
        clearTimeout(press.timer);  // a drag, not a hold
      return;
    }
    const now = performance.now();
    if (now - lastHover < 100) return;
    lastHover = now;
    hover(ident, img, at);
  });
  img.addEventListener('pointerup', async (event) => {
    if (!press) return;
    const { start, moves, held } = press;
    const end = press.end || windowPixel(entry, event);
    release(press);
    press = null;
    if (held) return;
    const moved = Math.abs(end.x - start.x) + Math.abs(end.y - start.y);
    if (moved < DRAG_THRESHOLD) {
      const r = await act('POST', '/api/click', { window: ident, x: start.x, y: start.y });
      // What the bench made of the last click, and when it answered.
      if (r) live.lastClick = Object.assign({ window: ident, time: performance.now() }, r);
    } else {
      await act('POST', '/api/drag', { window: ident, x1: start.x, y1: start.y, x2: end.x, y2: end.y,
                                       steps: Math.min(Math.max(moves, 1), 100) });
    }
  });
  img.addEventListener('pointercancel', () => {
    if (press) release(press);
    press = null;
  });
  img.addEventListener('dragstart', (event) => event.preventDefault());
}

async function hover(ident, img, at) {
  try {
    const p = await request('GET', '/api/pointer', { window: ident, x: at.x, y: at.y });
    const [name, css] = CURSORS[p.cursor] || [`cursor ${p.cursor}`, 'default'];
    img.style.cursor = css;
    $('hover').textContent = p.placement === null
      ? `window ${ident} at ${at.x},${at.y}: no gauge`
      : `${p.gauge} (placement ${p.placement}) at gauge pixel ${p.gauge_x},${p.gauge_y}: cursor ${name}, help id ${p.help}`;
  } catch (e) {
    $('hover').textContent = e.message;
  }
}

function showWindows(windows) {
  const open = windows.filter((w) => w.open);
  for (const [ident, entry] of shown) {
    if (!open.some((w) => w.ident === ident)) {
      entry.figure.remove();
      shown.delete(ident);
      pictures.delete(ident);  // the stream sends a window opened again whole
    }
  }
  for (const w of open) {
    let entry = shown.get(w.ident);
    if (!entry) {
      const figure = document.createElement('figure');
      const caption = document.createElement('figcaption');
      const img = pictureOf(w.ident).canvas;
      img.setAttribute('role', 'img');
      img.setAttribute('aria-label', windowLabel(w));
      // In edit mode a layer over the picture holds the placements' boxes.
      const frame = document.createElement('div');
      frame.className = 'frame';
      const layer = document.createElement('div');
      layer.className = 'edit-layer';
      layer.dataset.window = w.ident;
      layer.hidden = true;
      frame.append(img, layer);
      figure.append(caption, frame);
      $('pictures').append(figure);
      entry = { figure, caption, img, layer, width: w.width, height: w.height };
      shown.set(w.ident, entry);
      attachPointer(w.ident, entry);
      if (window.panelEditor) window.panelEditor.windowShown(w.ident, entry);
    }
    entry.width = w.width;
    entry.height = w.height;
    entry.caption.textContent = windowLabel(w);
    sizePicture(entry);
  }
}

// ---------------------------------------------------------------------------
// The window list, the events and the variables.

function listWindows(windows) {
  const list = $('windows');
  list.replaceChildren(...windows.map((w) => {
    const item = document.createElement('li');
    const label = document.createElement('label');
    if (w.vcockpit) {
      // A virtual-cockpit panel is always shown: nothing to open or close.
      label.append(windowLabel(w));
    } else {
      const box = document.createElement('input');
      box.type = 'checkbox';
      box.checked = w.open;
      box.addEventListener('change', () => act('POST', '/api/window', { window: w.ident, action: box.checked ? 'open' : 'close' }));
      label.append(box, ' ' + windowLabel(w));
    }
    if (w.focus) label.className = 'focus';
    item.append(label);
    for (const p of w.placeholders || []) {
      const note = document.createElement('div');
      note.className = 'placeholder';
      note.textContent = `placeholder: ${p.gauge} at ${p.x},${p.y} (line ${p.line})`;
      note.title = p.reason;
      item.append(note);
    }
    return item;
  }));
  refreshWarnings();
}

// The panel file's warnings, read again whenever the windows change (a
// scenario that loads another panel).
async function refreshWarnings() {
  try {
    const answer = await fetch('/api/warnings');
    if (!answer.ok) return;
    const { warnings } = await answer.json();
    $('warning-count').textContent = warnings.length;
    $('warnings').replaceChildren(...warnings.map((w) => {
      const item = document.createElement('li');
      item.textContent = w;
      return item;
    }));
    $('panel-warnings').hidden = warnings.length === 0;
  } catch (e) {
    // The next change of the windows reads them again.
  }
}

let eventsSeen = 0;
const MOST_EVENTS = 200;

function addEvents(events) {
  const list = $('events');
  for (const e of events.list) {
    const item = document.createElement('li');
    item.value = e.seq + 1;
    const name = e.name || e.event;
    item.textContent = `${e.time.toFixed(2)} s  ${name} (${e.event}) ${e.param} 0x${e.param.toString(16)}${e.by_host ? '  host' : ''}`;
    list.prepend(item);
  }
  while (list.children.length > MOST_EVENTS) list.lastChild.remove();
  eventsSeen = events.total;
}

const variableRows = new Map();

function showValue(v) {
  if (v.value === null) return 'NaN';
  if (v.unit === 'BCD') return '0x' + (v.value >>> 0).toString(16);
  // Seven significant digits at most, so that the column stays narrow.
  const x = v.value;
  if (Number.isInteger(x) && Math.abs(x) < 1e7) return String(x);
  if (x !== 0 && (Math.abs(x) >= 1e7 || Math.abs(x) < 1e-4)) return x.toExponential(6);
  return String(Number(x.toPrecision(7)));
}

function showVariables(variables) {
  const body = $('variables').tBodies[0];
  const filter = $('var-filter').value.toLowerCase();
  if (variableRows.size === 0) {
    const names = $('var-names');
    for (const v of variables) {
      const row = body.insertRow();
      row.insertCell().textContent = v.name;
      row.insertCell().textContent = v.token;
      row.insertCell();
      row.title = v.unit;
      variableRows.set(v.token, row);
      const option = document.createElement('option');
      option.value = v.name;
      names.append(option);
    }
  }
  for (const v of variables) {
    const row = variableRows.get(v.token);
    if (!row) continue;
    row.cells[2].textContent = showValue(v);
    row.className = v.pinned ? 'pinned' : '';
    row.hidden = filter !== '' && !v.name.toLowerCase().includes(filter);
  }
}

let lastWindows = '';

async function poll() {
  try {
    const s = await request('GET', '/api/state', { events_since: eventsSeen });
    live.state = s;
    $('status').textContent = `${s.paused ? 'paused' : 'running'} at ${s.speed}x, bench time ${s.time.toFixed(2)} s, ` +
                              `${s.updates} panel updates`;
    $('pause').textContent = s.paused ? 'Resume' : 'Pause';
    $('error').hidden = !s.error;
    $('error').textContent = s.error;
    const windows = JSON.stringify(s.windows);
    if (windows !== lastWindows) {
      lastWindows = windows;
      listWindows(s.windows);
      showWindows(s.windows);
    }
    addEvents(s.events);
    showVariables(s.variables);
    if (window.panelEditor) window.panelEditor.stateSeen(s);
  } catch (e) {
    $('status').textContent = 'no answer from the bench: ' + e.message;
  }
  setTimeout(poll, STATE_INTERVAL_MS);
}

// ---------------------------------------------------------------------------
// Controls.

$('pause').addEventListener('click', () =>
  act('POST', live.state && live.state.paused ? '/api/resume' : '/api/pause'));
$('step').addEventListener('click', () => act('POST', '/api/step', { count: $('step-count').value }));
$('speed').addEventListener('change', () => act('POST', '/api/speed', { value: $('speed').value }));
$('load').addEventListener('click', async () => {
  const path = $('scenario').value;
  if (!path) return;
  const r = await act('POST', '/api/scenario', { path });
  if (r) {
    message(`${path} loaded` + (r.output ? ':\n' + r.output : ''));
    eventsSeen = 0;
    $('events').replaceChildren();
    lastWindows = '';
  }
});
$('set').addEventListener('click', () => act('POST', '/api/set', { var: $('var-name').value, value: $('var-value').value }));
$('unset').addEventListener('click', () => act('POST', '/api/unset', { var: $('var-name').value }));
$('zoom').addEventListener('change', () => {
  live.zoom = Number($('zoom').value);
  for (const entry of shown.values()) sizePicture(entry);
  if (window.panelEditor) window.panelEditor.zoomed();
});
$('var-filter').addEventListener('input', () => { if (live.state) showVariables(live.state.variables); });

async function listScenarios() {
  const r = await act('GET', '/api/scenarios');
  if (!r) return;
  $('scenario').replaceChildren(...r.scenarios.map((name) => {
    const option = document.createElement('option');
    option.value = name;
    option.textContent = name;
    return option;
  }));
}

listScenarios();
poll();
openStream();
