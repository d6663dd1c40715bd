#include "render/resources/wbpagescript.h"

#include "render/ownmarkup.h"

namespace wbresources {

QString pageScript()
{
    // A function of (page token, guard flag), run as each page of ours is
    // made (the token is then the page's address), in the control's own
    // script world: the page's scripts see neither it nor the channel it
    // talks to. It reports the body's click, double click, context menu and
    // key events with the element carrying "func" (looked for over at most
    // 25 elements, the body ending the walk), and outside editor mode keeps
    // the browser's own behaviour out of the page: no context menu, no
    // selection outside text fields, no F5, no Ctrl or Shift combinations
    // outside text fields (Shift+Tab still goes back).
    //
    // A command comes only from the user's own press on an element of the
    // program's own making (render/ownmarkup.h) that the user sees as it is,
    // with the focus where the user (or the program) put it. An event made
    // by script (isTrusted false) is never reported; a click the browser
    // makes for something else than the user's press on that element (a
    // kept click sent again, a form's Enter, a focus script moved) gives
    // no command.
    static const char *const script = R"js(
(function (token, guard) {
  'use strict';
  if (window.__qmBridge || location.protocol !== 'quizmill:') return;
  // Made after the page's own scripts could run (a page process that made
  // the page before it had our scripts).
  var late = document.readyState !== 'loading'
    || (document.documentElement !== null && document.documentElement.firstChild !== null);
  // Events wait here until the channel is up (see channelScript()).
  // The token changes with the page's content written in place.
  var bridge = { sink: null, pending: [], connecting: false, token: token || String(location.href) };
  try { Object.defineProperty(window, '__qmBridge', { value: bridge }); } catch (e) { return; }

  function send(ev) {
    ev.page = bridge.token;
    if (bridge.sink) bridge.sink.post(ev); else bridge.pending.push(ev);
  }

  // ---- the program's own elements ----
  // An element is ours when its mark is the first attribute of its tag
  // (markup of the package left open around the tag would come first) and
  // its value was not seen on another element before in the page. The
  // program knows the value, and what the tag wrote; a value it did not
  // issue gives nothing there. Where the page may hold script of its own,
  // each mark is taken out of the document as the parser puts it in, before
  // any script of the page runs; a page whose every script is the program's
  // comes under an address that says so (the program serves no other page
  // there), and keeps its marks, looked at when an element is used. It is
  // not watched: in a document once watched the parser notes every element
  // it puts in (a tenth of a long page's load).
  var MARK = '@MARK@';
  var own = new WeakMap(), used = new Map(), quiet = /^\/\d+\/\d+\/quiet$/.test(location.pathname);
  var autofocused = new WeakSet(), defaultChosen = new WeakSet();
  // The element's mark, when it makes it ours.
  function claim(el) {
    var first = el.attributes[0];
    if (!first || first.name !== MARK) return null;
    var v = first.value, by = used.get(v);
    if (by !== undefined && by !== el) return null;
    used.set(v, el);
    own.set(el, v);
    if (el.hasAttribute('autofocus')) autofocused.add(el);
    if (el.localName === 'option' && el.hasAttribute('selected')) defaultChosen.add(el);
    return v;
  }
  function takeMark(el) {
    var v = el.getAttribute(MARK);
    if (v !== null && !used.has(v)) claim(el);
    if (v !== null && !used.has(v)) used.set(v, null);
    el.removeAttribute(MARK);
  }
  // The marks of an element and of everything in it.
  function takeMarks(root) {
    if (!root || root.nodeType !== 1) return;
    if (root.hasAttribute(MARK)) takeMark(root);
    if (root.firstElementChild === null) return;
    var found = root.querySelectorAll('[' + MARK + ']');
    for (var i = 0; i < found.length; i++) takeMark(found[i]);
  }
  // What the parser put in since the last time: each element of it comes
  // in a record of its own (a subtree that script puts in holds no mark
  // that was not taken before).
  function takeAdded(records) {
    for (var r = 0; r < records.length; r++) {
      var added = records[r].addedNodes;
      for (var i = 0; i < added.length; i++) {
        var n = added[i];
        if (n.nodeType === 1 && n.hasAttribute(MARK)) takeMark(n);
      }
    }
  }
  bridge.takeMarks = takeMarks;
  // Markup the program puts into the page later (text of the site or of the
  // user) is never its own: a mark in it goes. (On a page without script of
  // its own the values are short: such markup must not copy one.)
  bridge.dropMarks = function (root) {
    if (!root || root.nodeType !== 1) return;
    var found = root.querySelectorAll('[' + MARK + ']');
    for (var i = 0; i < found.length; i++) found[i].removeAttribute(MARK);
  };
  // What is there already (all of a page made before this ran); then, where
  // the page may hold script of its own, each element as the parser puts it in.
  if (late || !quiet) takeMarks(document.documentElement);
  if (!late && !quiet) {
    var parsed = new MutationObserver(takeAdded);
    parsed.observe(document, { childList: true, subtree: true });
    window.addEventListener('DOMContentLoaded', function (e) {
      if (e.isTrusted !== true) return;
      takeAdded(parsed.takeRecords());
      parsed.disconnect();
    }, true);
  }
  function isOwn(el) {
    if (!el || el.nodeType !== 1) return false;
    return own.has(el) || (quiet && el.hasAttribute(MARK) && claim(el) !== null);
  }
  bridge.isOwn = isOwn;
  function ownValue(el) { return isOwn(el) ? own.get(el) : ''; }

  function pathOf(el) {
    var root = document.documentElement, p = [];
    while (el && el !== root) {
      var parent = el.parentElement;
      if (!parent) return null;
      p.unshift(Array.prototype.indexOf.call(parent.children, el));
      el = parent;
    }
    return el === root ? p : null;
  }
  function describe(el) {
    if (!el || el.nodeType !== 1) return null;
    var attrs = {};
    for (var i = 0; i < el.attributes.length; i++) {
      var a = el.attributes[i];
      attrs[a.name.toLowerCase()] = a.value;
    }
    var t = el.type, v = el.value;
    return {
      own: ownValue(el),
      editable: el.isContentEditable === true,
      path: pathOf(el),
      id: typeof el.id === 'string' ? el.id : '',
      tagName: el.tagName || '',
      hasType: typeof t === 'string',
      type: typeof t === 'string' ? t : '',
      className: typeof el.className === 'string' ? el.className : el.getAttribute('class') || '',
      value: v === undefined || v === null ? '' : String(v),
      checked: el.checked === true,
      text: (el.textContent || '').slice(0, 4096),
      attributes: attrs
    };
  }
  function element(node) {
    return node && node.nodeType === 3 ? node.parentElement : node;
  }
  // The command of an element of ours; a func of the package's is no
  // command: the walk goes on past it as past plain text.
  function funcOf(el) {
    if (!el || el.nodeType !== 1 || !isOwn(el) || !el.hasAttribute('func')) return null;
    var f = el.getAttribute('func');
    return f === 'Null' ? null : f;
  }
  function findFuncElement(el) {
    if (funcOf(el) !== null) return el;
    for (var i = 0; i < 25; i++) {
      if (!el || el.nodeType !== 1) return null;
      if (String(el.tagName).toLowerCase() === 'body') return el;
      if (funcOf(el) !== null) return el;
      el = el.parentElement;
    }
    return null;
  }
  function inBody(el) {
    return !!(el && document.body && document.body.contains(el));
  }
  function typeOf(el) {
    var t = el ? el.type : undefined;
    return typeof t === 'string' ? t : undefined;
  }
  // Fields the user types into or picks from by letter: their keys are
  // text, never the page's commands.
  var notTyped = ['button', 'checkbox', 'color', 'file', 'hidden', 'image', 'radio', 'range', 'reset', 'submit'];
  function takesTyping(el) {
    if (!el || el.nodeType !== 1) return false;
    if (el.isContentEditable) return true;
    var name = String(el.localName).toLowerCase();
    if (name === 'textarea' || name === 'select') return true;
    if (name === 'input') return notTyped.indexOf(String(el.type).toLowerCase()) < 0;
    var t = typeOf(el);
    if (t === undefined) return false;
    t = t.toLowerCase();
    return t === 'textarea' || t === 'text' || t.indexOf('select') === 0;
  }
  // Controls that Space works (ticks, presses, opens): the page's Space key
  // is not theirs.
  function takesSpace(el) {
    if (!el || el.nodeType !== 1) return false;
    if (takesTyping(el) || el.localName === 'button' || el.localName === 'summary') return true;
    return el.localName === 'input';
  }
  function mods(e, ev) {
    ev.ctrlKey = !!e.ctrlKey; ev.shiftKey = !!e.shiftKey; ev.altKey = !!e.altKey;
    return ev;
  }

  // ---- the user's own input ----
  // The trusted events being handled: while one of them is, what happens
  // is the doing of a script of the page (the browser's own doings, as the
  // focus a press moves, come after the event's handlers).
  var handling = [];
  // (But for the event being judged.)
  function busy(but) {
    for (var i = handling.length - 1; i >= 0; i--) if (handling[i].eventPhase === 0) handling.splice(i, 1);
    return handling.length > (but && handling.indexOf(but) >= 0 ? 1 : 0);
  }
  function entering(e) { if (e.isTrusted === true) handling.push(e); }
  ['pointerdown', 'pointerup', 'pointermove', 'pointerover', 'pointerout', 'mousedown', 'mouseup', 'mousemove',
   'mouseover', 'mouseout', 'click', 'dblclick', 'auxclick', 'contextmenu', 'keydown', 'keypress', 'keyup', 'input',
   'change', 'focusout', 'focus', 'blur', 'wheel', 'scroll', 'compositionend', 'paste', 'drop'].forEach(function (t) {
    window.addEventListener(t, entering, true);
  });
  // Script cannot make a trusted event, but the browser forwards a click
  // made on a label as a trusted one, with the time of the event it came
  // from (a click the page kept, or made). A click counts only as the click
  // the browser makes for the user's press (a mouse button let go, a key),
  // in the same task, once per press; and once more as the click one of
  // our labels forwards from it to its control. Nothing later.
  var press = null;
  var pressOver = new MessageChannel();
  pressOver.port1.onmessage = function () { press = null; };
  function pressed(e) {
    if (e.isTrusted !== true) return;
    press = { time: e.timeStamp, kind: e.type, target: e.target, first: null, forwarded: false };
    pressOver.port2.postMessage(0);
  }
  ['pointerdown', 'mousedown', 'mouseup', 'keydown', 'keypress', 'keyup'].forEach(function (t) {
    window.addEventListener(t, pressed, true);
  });
  // Where the focus is, and whether the user put it there (the browser's
  // doing for the user's press: a click, Tab) or the program did; a focus
  // that script moved elsewhere is the page's. A key works only there.
  var placed = null, giving = null;
  window.addEventListener('focusin', function (e) {
    if (e.isTrusted !== true) return;
    var t = e.target;
    if (t !== placed) {
      if (t === giving) placed = t;
      else if (busy()) placed = null;
      else if (press) placed = t;
      else placed = isOwn(t) && autofocused.has(t) ? t : null;
    }
    handling.push(e);
  }, true);
  // The program puts the focus on an element.
  bridge.focus = function (el) {
    if (!el || typeof el.focus !== 'function') return;
    giving = el;
    try { el.focus(); } finally { giving = null; }
  };
  // The key down (and the key's later events): on the element that had the
  // focus, and whether the user or the program put it there.
  var keyed = null;
  window.addEventListener('keydown', function (e) {
    if (e.isTrusted !== true) return;
    keyed = { target: e.target, placed: e.target === placed, moved: false };
  }, true);
  ['keypress', 'keyup'].forEach(function (t) {
    window.addEventListener(t, function (e) {
      if (e.isTrusted === true && keyed && e.target !== keyed.target) keyed.moved = true;
    }, true);
  });
  function isA(el, name, types) {
    return !!el && el.nodeType === 1 && el.localName === name
      && (!types || types.indexOf(String(el.type).toLowerCase()) >= 0);
  }
  function browsersClick(e) {
    var t = e.target, k = press.target;
    if (press.kind === 'mouseup') return e.timeStamp === press.time && !!t && !!k && t.contains(k);
    if (press.kind === 'pointerdown' || press.kind === 'mousedown' || e.timeStamp !== press.time) return false;
    // A key: on the element the user (or the program) focused, where it
    // went down; or on the next radio button of its group (arrows).
    if (!keyed || keyed.moved || !keyed.placed || k !== keyed.target) return false;
    if (t === k) return true;
    return isA(t, 'input', ['radio']) && isA(k, 'input', ['radio']) && t.name === k.name && t.form === k.form
      && t === placed;
  }
  // A click of the user's: the label of ours it came through, when it did.
  function usersClick(e) {
    if (e.isTrusted !== true || !press || !e.target || e.target.nodeType !== 1) return null;
    if (press.first === null) {
      if (!browsersClick(e)) return null;
      press.first = e.target;
      press.firstTime = e.timeStamp;
      return { label: null };
    }
    if (press.forwarded || e.timeStamp !== press.firstTime) return null;
    var label = press.first.closest('label');
    if (!label || !isOwn(label) || label.control !== e.target) return null;
    press.forwarded = true;
    return { label: label };
  }

  // ---- what the user sees ----
  // A press counts only on an element of ours shown as it is: nothing
  // around it transparent, transformed or filtered, nothing over it. The
  // engine tells what covers an element (trackVisibility); the elements
  // the pointer or the focus comes to are watched, and a press on one not
  // known yet waits for the engine's word.
  var watcher = null, watched = new WeakSet(), shown = new WeakMap(), held = [];
  function watch(el) {
    if (!el || watched.has(el)) return;
    watched.add(el);
    if (!watcher) {
      try {
        watcher = new IntersectionObserver(function (entries) {
          for (var i = 0; i < entries.length; i++) shown.set(entries[i].target, entries[i].isVisible === true);
          release();
        }, { trackVisibility: true, delay: 100 });
      } catch (x) { watcher = null; return; }
    }
    watcher.observe(el);
  }
  // What the user meets there: the element with the command, and our label
  // the press came through.
  function metAt(el) {
    var met = [];
    el = element(el);
    if (!el || el.nodeType !== 1) return met;
    var withFunc = findFuncElement(el);
    if (funcOf(withFunc) !== null) met.push(withFunc);
    var label = el.closest('label');
    if (label && isOwn(label)) met.push(label);
    if (isOwn(el) && el.labels) for (var i = 0; i < el.labels.length; i++) if (isOwn(el.labels[i])) met.push(el.labels[i]);
    return met;
  }
  // The engine's word on an element: true, false, or null while it has not
  // said.
  function word(el) { return shown.has(el) ? shown.get(el) : null; }
  // Watched from where the pointer or the focus comes. A press counts only
  // on what the user saw as it began (a page that shows the element as it
  // is only while it is held down gives nothing): the words then are kept.
  var began = null;
  ['pointerover', 'pointerdown', 'focusin', 'keydown'].forEach(function (t) {
    var starts = t === 'pointerdown' || t === 'keydown';
    window.addEventListener(t, function (e) {
      if (e.isTrusted !== true) return;
      var met = metAt(e.target);
      if (starts) {
        began = new Map();
        for (var i = 0; i < met.length; i++) began.set(met[i], word(met[i]));
      }
      met.forEach(watch);
    }, true);
  });
  var unseen = ['opacity', 'filter', 'transform', 'translate', 'rotate', 'scale', 'backdropFilter', 'mixBlendMode', 'clipPath', 'mask'];
  var seenValue = { opacity: '1', mixBlendMode: 'normal' };
  // Shown as it is now: itself and every element around it; for a key
  // (no point pressed), nothing of the page's over its middle either.
  function asItIs(el, keyed) {
    if (!el || !el.isConnected) return false;
    var style = getComputedStyle(el), zoom = 1;
    if (style.visibility !== 'visible' || style.contentVisibility === 'hidden') return false;
    for (var p = el; p && p.nodeType === 1; p = p.parentElement) {
      var s = p === el ? style : getComputedStyle(p);
      for (var i = 0; i < unseen.length; i++) {
        var v = s[unseen[i]];
        if (v !== undefined && v !== '' && v !== (seenValue[unseen[i]] || 'none')) return false;
      }
      var z = parseFloat(s.zoom);
      if (z > 0) zoom *= z;
    }
    if (!keyed) return true;
    // (Inside a zoomed part the engine may give the box unzoomed.)
    var r = el.getBoundingClientRect(), x = r.left + r.width / 2, y = r.top + r.height / 2;
    var at = [[x, y], [x * zoom, y * zoom], [x / zoom, y / zoom]];
    for (var j = 0; j < at.length; j++) {
      var hit = document.elementFromPoint(at[j][0], at[j][1]);
      if (hit && (hit === el || el.contains(hit))) return true;
    }
    return false;
  }
  // true, false, or null while the engine has not said.
  function seen(el, keyed) {
    if (!asItIs(el, keyed)) return false;
    watch(el);
    return word(el);
  }
  // Events held for the engine's word on what they were pressed on (it
  // comes with the next frame, later on a busy machine); none, none sent.
  var kWaitMs = 10000;
  function release() {
    var now = performance.now();
    held = held.filter(function (h) {
      var v = word(h.el);
      if (v === null && now - h.since < kWaitMs) return true;
      if (v === true) send(h.ev);
      return false;
    });
  }
  function hold(el, ev) {
    held.push({ el: el, ev: ev, since: performance.now() });
    setTimeout(release, kWaitMs + 50);
  }

  // Judged as the event starts, before the page can change the element.
  var judged = new WeakMap();
  function judge(e, kind) {
    var how = kind === 'click' ? usersClick(e) : { label: null };
    if (how === null) return null;
    var src = element(e.target);
    if (!inBody(src)) return null;
    var withFunc = findFuncElement(src);
    var f = funcOf(withFunc);
    var ev = mods(e, { kind: kind, funcName: f === null ? '' : f.toLowerCase(),
                       objWithFunc: describe(withFunc), srcObj: describe(src), keyCode: 0 });
    if (f === null) return { ev: ev, el: null };
    // What the user pressed: our label the click came through, else the
    // element; for a key, the element or one of our labels for it.
    var el = withFunc, keyed = kind === 'click' && press.kind !== 'mouseup';
    if (how.label) {
      el = how.label;
      ev.via = ownValue(how.label);
      // A label written without a target labels what it holds.
      ev.viaHolds = how.label.contains(src);
      keyed = false;
    }
    var v = seen(el, keyed);
    if (v === false && keyed && withFunc.labels) {
      for (var i = 0; i < withFunc.labels.length && v !== true; i++) {
        var w = isOwn(withFunc.labels[i]) ? seen(withFunc.labels[i], false) : false;
        if (w !== false) { v = w; el = withFunc.labels[i]; }
      }
    }
    if (v === false || (began !== null && began.get(el) === false)) return null;
    return { ev: ev, el: v === null ? el : null };
  }
  ['click', 'dblclick', 'contextmenu'].forEach(function (t) {
    window.addEventListener(t, function (e) {
      // Each time the event is sent (a kept one sent again is judged again).
      judged.set(e, e.isTrusted === true ? judge(e, t === 'contextmenu' ? 'rclick' : t) : null);
    }, true);
  });

  function pointer() {
    return function (e) {
      var j = e.isTrusted === true ? judged.get(e) : null;
      if (!j) return;
      // The old control saw one click and then the double click.
      if (j.ev.kind === 'click' && e.detail > 1 && e.detail % 2 === 0) return;
      if (j.el) hold(j.el, j.ev); else send(j.ev);
    };
  }
  function key(kind) {
    return function (e) {
      if (e.isTrusted !== true) return;
      var src = element(e.target) || document.body;
      if (!inBody(src)) src = document.body;
      var code = e.keyCode | 0;
      // In a text field the letters and digits are text; its function keys
      // and Ctrl keys are the program's (which of them it takes there is
      // its own to say).
      if (code >= 30 && takesTyping(src) && !(code >= 112 && code <= 123) && !(e.ctrlKey && !e.altKey)) return;
      if (code === 32 && takesSpace(src)) return;
      send(mods(e, { kind: kind, keyCode: code, srcObj: describe(src), funcName: '', objWithFunc: null }));
    };
  }
  // The user changed something on the page (typed, chose, dropped, moved
  // by key): told once the page's own handlers of the event have run (the
  // program reads the page after the message comes).
  ['input', 'change', 'pointerup', 'keyup'].forEach(function (t) {
    window.addEventListener(t, function (e) {
      if (e.isTrusted !== true) return;
      var src = element(e.target);
      if (!inBody(src)) src = document.body;
      send({ kind: 'input', keyCode: 0, srcObj: describe(src), funcName: '', objWithFunc: null });
    }, true);
  });
  document.addEventListener('click', pointer(), false);
  document.addEventListener('dblclick', pointer(), false);
  document.addEventListener('contextmenu', pointer(), false);
  document.addEventListener('keydown', key('keydown'), false);
  document.addEventListener('keyup', key('keyup'), false);

  // ---- what the user typed or chose ----
  // A field of ours holds what the user typed into it (the browser's doing
  // for the user's keys, paste or drop, which script cannot make: script's
  // editing commands come without the browser's word before), or what the
  // program put there; text that script put in is the page's.
  var typed = new WeakMap(), before = null;
  window.addEventListener('beforeinput', function (e) {
    if (e.isTrusted !== true) return;
    before = busy() ? null : e;
    handling.push(e);
  }, true);
  function fieldOf(el) {
    el = element(el);
    if (!el || el.nodeType !== 1) return null;
    if (el.isContentEditable) {
      while (el.parentElement && el.parentElement.isContentEditable) el = el.parentElement;
    }
    return isOwn(el) ? el : null;
  }
  function contentOf(el) {
    if (el.isContentEditable) return el.innerHTML;
    if (el.localName === 'select') return el.selectedIndex >= 0 ? el.options[el.selectedIndex] : null;
    if (el.type === 'checkbox' || el.type === 'radio') return el.checked;
    return el.value;
  }
  window.addEventListener('input', function (e) {
    if (e.isTrusted !== true) return;
    var f = fieldOf(e.target), b = before;
    before = null;
    if (!f || busy(e)) return;
    // Typed: the browser said so before. Chosen from a list: script makes
    // no such event but in the handler of another (a list's own pop-up is
    // no press of the page's). Ticked: in the user's press.
    var user = f.localName === 'select' ? true
      : f.type === 'checkbox' || f.type === 'radio' ? press !== null
      : b !== null && b.eventPhase === 0 && fieldOf(b.target) === f;
    if (user) typed.set(f, contentOf(f));
  }, true);
  // The program wrote into a field.
  bridge.programSet = function (el) {
    var f = fieldOf(el);
    if (f) typed.set(f, contentOf(f));
  };
  // The field's text (inner HTML of an edited box), and whether the user
  // typed it (or the program put it there): [text, byUser].
  bridge.typed = function (el) {
    if (!el || el.nodeType !== 1) return null;
    var text = el.isContentEditable ? el.innerHTML : String(el.value === undefined || el.value === null ? '' : el.value);
    var f = fieldOf(el);
    if (!f || f !== el) return [text, false];
    if (typed.has(f)) return [text, typed.get(f) === contentOf(f)];
    // Untouched: the program tells it from the field as it wrote it (its
    // mark), not from the value attribute, which script may set.
    return [text, false, ownValue(f)];
  };
  // The option chosen in a list of ours: its value as the program wrote it
  // (its mark), when the user chose it or the page came so; else nothing.
  bridge.chosen = function (el) {
    if (!isOwn(el) || el.localName !== 'select') return null;
    var o = el.selectedIndex >= 0 ? el.options[el.selectedIndex] : null;
    if (!o || !isOwn(o)) return '';
    var want = typed.has(el) ? typed.get(el) : asCame(el);
    return o === want ? { own: ownValue(o), text: o.text } : '';
  };
  // The option a list of ours came with chosen: the first of ours marked
  // so, else its first of ours.
  function asCame(list) {
    var first = null;
    for (var i = 0; i < list.options.length; i++) {
      var o = list.options[i];
      if (!isOwn(o)) continue;
      if (defaultChosen.has(o)) return o;
      if (first === null) first = o;
    }
    return first;
  }

  if (!guard) return;
  document.addEventListener('contextmenu', function (e) { e.preventDefault(); }, false);
  document.addEventListener('selectstart', function (e) {
    if (takesTyping(element(e.target))) return;
    e.preventDefault();
    var s = window.getSelection();
    if (s) s.removeAllRanges();
  }, false);
  document.addEventListener('keydown', function (e) {
    if (e.keyCode === 116) { e.preventDefault(); return; }
    // Shift+Tab moves the focus back, as Tab moves it on.
    if (e.keyCode === 9 && !e.ctrlKey) return;
    if (!takesTyping(element(e.target)) && (e.ctrlKey || e.shiftKey)) e.preventDefault();
  }, false);
})
)js";
    // The mark's attribute, named in one place.
    static const QString text = QString::fromUtf8(script).replace(QLatin1String("@MARK@"), ownmarkup::attributeName());
    return text;
}

QString linkScript()
{
    // Page script cannot forge isTrusted, reach this world's objects or read
    // its console messages. The page may still cancel a click itself.
    static const char *const script = R"js(
(function (token) {
  'use strict';
  var html = 'http://www.w3.org/1999/xhtml';
  function linkOf(e) {
    var path = e.composedPath();
    for (var i = 0; i < path.length; i++) {
      var n = path[i];
      if (n && n.nodeType === 1 && n.namespaceURI === html && (n.localName === 'a' || n.localName === 'area')
          && n.hasAttribute('href'))
        return n;
    }
    return null;
  }
  function activated(e) {
    if (!e.isTrusted || e.defaultPrevented) return;
    if (e.type === 'auxclick' && e.button !== 1) return;
    var link = linkOf(e);
    if (!link) return;
    var href = String(link.href);
    if (!/^https?:/i.test(href)) return;
    e.preventDefault();
    console.info(token + href);
  }
  window.addEventListener('click', activated, false);
  window.addEventListener('auxclick', activated, false);
})
)js";
    return QString::fromUtf8(script);
}

QString inPlaceScript()
{
    // A function of (token, body, title, state, current) run in the
    // control's own world: writes a page of the same template in place of
    // the one shown, as a new page would show: the new body, title and
    // scroll position, then what a page's own scripts do as it loads (the
    // head's scripts of each item, the program's state script, the load
    // events). Only where neither page carries script of its own (checked
    // with the browser's parser: script and plug-in elements, event handler
    // attributes, script addresses): "current" when the page shown does (its
    // body given as current), "new" when the new one does, "ok" when done.
    // The marks of the program's own elements in the body are taken before
    // the body is shown.
    static const char *const script = R"js(
(function (token, body, title, state, current) {
  'use strict';
  var bridge = window.__qmBridge;
  if (!bridge || !document.body || !document.head) return 'gone';
  var banned = 'script,iframe,frame,frameset,object,embed,applet,svg,math,base,meta,link,template,portal,noscript';
  function parse(html, title) {
    return new DOMParser().parseFromString('<!DOCTYPE html><html><head><title>' + (title || '') + '</title></head>' + html,
                                           'text/html');
  }
  function clean(b) {
    if (!b || b.querySelector(banned)) return false;
    var all = b.getElementsByTagName('*');
    for (var i = -1; i < all.length; i++) {
      var e = i < 0 ? b : all[i];
      for (var j = 0; j < e.attributes.length; j++) {
        var n = e.attributes[j].name.toLowerCase();
        var v = e.attributes[j].value.replace(/[\u0000-\u0020]+/g, '').toLowerCase();
        if (n.indexOf('on') === 0 || n === 'srcdoc' || /^(javascript|vbscript):/.test(v) || v.indexOf('data:text/html') === 0)
          return false;
      }
    }
    return true;
  }
  if (current !== null && !clean(parse(current).body)) return 'current';
  var doc = parse(body, title);
  if (!clean(doc.body)) return 'new';
  var shown = document.importNode(doc.body, true);
  bridge.takeMarks(shown);
  bridge.token = token;
  document.documentElement.replaceChild(shown, document.body);
  document.title = doc.title;
  window.scrollTo(0, 0);
  var selection = window.getSelection();
  if (selection) selection.removeAllRanges();
  function run(text) {
    var s = document.createElement('script');
    s.textContent = text;
    document.head.appendChild(s);
    s.remove();
  }
  Array.prototype.forEach.call(document.head.querySelectorAll('script[data-each-item]'), function (s) { run(s.text); });
  if (state) run(state);
  run("document.dispatchEvent(new Event('DOMContentLoaded',{bubbles:true}));window.dispatchEvent(new Event('load'));");
  return 'ok';
})
)js";
    return QString::fromUtf8(script);
}

QString channelScript(const QString &channelClient)
{
    // The same text for every page, so the engine compiles it once. The
    // channel client stays local to it. False while the engine's end of the
    // channel is not in the page yet (a new page process), so that it is
    // tried again.
    return QStringLiteral("(function(){\n") + channelClient + QStringLiteral(R"js(
;return (function () {
  var bridge = window.__qmBridge;
  if (!bridge) return true;
  if (bridge.sink || bridge.connecting) return true;
  if (typeof qt === 'undefined' || !qt.webChannelTransport) return false;
  bridge.connecting = true;
  new QWebChannel(qt.webChannelTransport, function (channel) {
    var sink = channel.objects.wbSink;
    if (!sink) return;
    bridge.sink = sink;
    var held = bridge.pending; bridge.pending = [];
    for (var i = 0; i < held.length; i++) sink.post(held[i]);
  });
  return true;
})();
})();
)js");
}

} // namespace wbresources
