#include "render/resources/wbpagescript.h"

namespace wbresources {

QString pageScript()
{
    // A function of (page token, guard flag), run as each page of ours is
    // made (the token is then the page's address), in the control's own
    // script world: the page's scripts see neither it nor the channel it
    // talks to. It reports the body's click,
    // double click, context menu and key events with the element carrying
    // "func" (looked for over at most 25 elements, the body ending the walk),
    // and outside editor mode keeps the browser's own behaviour out of the
    // page: no context menu, no selection outside text fields, no F5, no Ctrl
    // or Shift combinations outside text fields (Shift+Tab still goes back).
    // Only the user's own input counts: an event made by script (isTrusted
    // false) is never reported, so package script cannot act as the user;
    // and only the program's own elements carry commands (render/ownmarkup.h).
    static const char *const script = R"js(
(function (token, guard, issued) {
  'use strict';
  if (window.__qmBridge || location.protocol !== 'quizmill:') return;
  // Made after the page's own scripts could run (a page process that made
  // the page before it had our scripts): its own list of marks was open to
  // them, so only the list the program gives now (issued) counts.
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
  // The page's first element lists this load's marks with the elements the
  // program's start tags give; the parser puts them in after it.
  // Each is taken out as it comes, before any script of the page runs: an
  // element is ours when it carries a mark not used before on exactly the
  // tag written with it (so markup of the package around it, left open,
  // cannot take the mark over).
  var MARK = 'data-qm-own', LIST = 'qm-own';
  var own = new WeakSet(), marks = null, listTaken = late, shaper = null;
  // The element as the tag gives it: its name, then each attribute's name
  // and value; or the tag itself, for the browser's parser to read.
  function asWritten(el, tag) {
    var a = el.attributes, i;
    if (Array.isArray(tag)) {
      if (el.localName !== tag[0] || a.length * 2 !== tag.length - 1) return false;
      for (i = 0; i < a.length; i++)
        if (a[i].name !== tag[1 + 2 * i] || a[i].value !== tag[2 + 2 * i]) return false;
      return true;
    }
    // Parsed apart, as a template's inert content: no page sees it.
    if (!shaper) shaper = document.createElement('template');
    shaper.innerHTML = tag;
    var x = shaper.content.firstElementChild, b = x ? x.attributes : null;
    if (!x || x.localName !== el.localName || a.length !== b.length) return false;
    for (i = 0; i < a.length; i++)
      if (a[i].name !== b[i].name || a[i].value !== b[i].value) return false;
    return true;
  }
  function takeMark(el, list) {
    var v = el.getAttribute(MARK), tag = null;
    if (list && Object.prototype.hasOwnProperty.call(list, v)) { tag = list[v]; delete list[v]; }
    var ours = (typeof tag === 'string' || Array.isArray(tag)) && asWritten(el, tag);
    el.removeAttribute(MARK);
    if (ours) own.add(el);
  }
  // The marks of an element and of everything in it.
  function takeMarks(root, list) {
    if (!root || root.nodeType !== 1) return;
    if (root.hasAttribute(MARK)) takeMark(root, list);
    // (The parser puts an element in before what it holds.)
    if (root.firstElementChild === null) return;
    var found = root.querySelectorAll('[' + MARK + ']');
    for (var i = 0; i < found.length; i++) takeMark(found[i], list);
  }
  function takeList(meta) {
    if (listTaken) return;
    listTaken = true;
    try { marks = JSON.parse(meta.getAttribute('content')); } catch (e) { marks = null; }
    if (!marks || typeof marks !== 'object') marks = null;
    meta.remove();
  }
  function unused() {
    for (var k in marks) if (Object.prototype.hasOwnProperty.call(marks, k)) return true;
    return false;
  }
  bridge.takeMarks = takeMarks;
  // What the parser put in since the last time.
  function takeAdded() {
    // The list first: the page's first element, so the first of its kind.
    if (!listTaken) {
      var list = document.querySelector('meta[name="' + LIST + '"]');
      if (list) takeList(list);
    }
    var found = document.querySelectorAll('[' + MARK + ']');
    for (var i = 0; i < found.length; i++) takeMark(found[i], marks);
    // All marks taken: nothing more comes from the program.
    if (listTaken && (marks === null || !unused())) parsed.disconnect();
  }
  if (!late) {
    var parsed = new MutationObserver(function () { takeAdded(); });
    parsed.observe(document, { childList: true, subtree: true });
    // Once the page is parsed nothing more comes from the program either.
    window.addEventListener('DOMContentLoaded', function (e) {
      if (e.isTrusted !== true) return;
      if (parsed.takeRecords().length) takeAdded();
      parsed.disconnect();
      marks = null;
    }, true);
  } else if (typeof issued === 'string') {
    // The element of the page's list goes unread; the marks are taken on
    // exactly the tags the program wrote, as they would have been.
    var given = null;
    try { given = JSON.parse(issued); } catch (e) { given = null; }
    var lists = document.querySelectorAll('meta[name="' + LIST + '"]');
    for (var l = 0; l < lists.length; l++) lists[l].remove();
    takeMarks(document.documentElement, given && typeof given === 'object' ? given : null);
  }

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
    if (!el || el.nodeType !== 1 || !own.has(el) || !el.hasAttribute('func')) return null;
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
  function mods(e, ev) {
    ev.ctrlKey = !!e.ctrlKey; ev.shiftKey = !!e.shiftKey; ev.altKey = !!e.altKey;
    return ev;
  }

  // ---- the user's own input ----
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
  ['mouseup', 'keydown', 'keypress', 'keyup'].forEach(function (t) {
    window.addEventListener(t, pressed, true);
  });
  function isA(el, name, types) {
    return !!el && el.nodeType === 1 && el.localName === name
      && (!types || types.indexOf(String(el.type).toLowerCase()) >= 0);
  }
  var formElements = Object.getOwnPropertyDescriptor(HTMLFormElement.prototype, 'elements').get;
  // The button that Enter in a field of the form presses.
  function defaultButton(form) {
    var els = formElements.call(form);
    for (var i = 0; i < els.length; i++)
      if (isA(els[i], 'button', ['submit']) || isA(els[i], 'input', ['submit', 'image'])) return els[i];
    return null;
  }
  var noSubmit = ['button', 'submit', 'reset', 'image', 'file', 'hidden', 'range', 'color'];
  function browsersClick(e) {
    var t = e.target, k = press.target;
    if (press.kind === 'mouseup') return e.timeStamp === press.time && !!t && !!k && t.contains(k);
    if (e.timeStamp === press.time) {
      // The key's element, or the next radio button of its group (arrows).
      if (t === k) return true;
      if (isA(t, 'input', ['radio']) && isA(k, 'input', ['radio']) && t.name === k.name && t.form === k.form)
        return true;
    }
    // Enter in a field presses its form's first submit button.
    return press.kind === 'keypress' && e.timeStamp >= press.time && isA(k, 'input')
      && noSubmit.indexOf(String(k.type).toLowerCase()) < 0 && !!k.form && t === defaultButton(k.form);
  }
  function usersClick(e) {
    if (e.isTrusted !== true || !press || !e.target || e.target.nodeType !== 1) return false;
    if (press.first === null) {
      if (!browsersClick(e)) return false;
      press.first = e.target;
      press.firstTime = e.timeStamp;
      return true;
    }
    if (press.forwarded || e.timeStamp !== press.firstTime) return false;
    var label = press.first.closest('label');
    if (!label || !own.has(label) || label.control !== e.target) return false;
    press.forwarded = true;
    return true;
  }
  // Judged as the click starts, before the page can stop it.
  var clicks = new WeakMap();
  window.addEventListener('click', function (e) { clicks.set(e, usersClick(e)); }, true);
  function byUser(e) {
    if (e.isTrusted !== true) return false;
    return e.type !== 'click' || clicks.get(e) === true;
  }

  function pointer(kind) {
    return function (e) {
      if (!byUser(e)) return;
      var src = element(e.target);
      if (!inBody(src)) return;
      // The old control saw one click and then the double click.
      if (kind === 'click' && e.detail > 1 && e.detail % 2 === 0) return;
      var withFunc = findFuncElement(src);
      var f = funcOf(withFunc);
      send(mods(e, { kind: kind, funcName: f === null ? '' : f.toLowerCase(),
                     objWithFunc: describe(withFunc), srcObj: describe(src), keyCode: 0 }));
    };
  }
  function key(kind) {
    return function (e) {
      if (!byUser(e)) return;
      var src = element(e.target) || document.body;
      if (!inBody(src)) src = document.body;
      var code = e.keyCode | 0;
      if (code >= 30 && takesTyping(src)) return;
      send(mods(e, { kind: kind, keyCode: code, srcObj: describe(src), funcName: '', objWithFunc: null }));
    };
  }
  document.addEventListener('click', pointer('click'), false);
  document.addEventListener('dblclick', pointer('dblclick'), false);
  document.addEventListener('contextmenu', pointer('rclick'), false);
  document.addEventListener('keydown', key('keydown'), false);
  document.addEventListener('keyup', key('keyup'), false);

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
    return QString::fromUtf8(script);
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
    // A function of (token, body, title, state, current, marks) run in the
    // control's own world: writes a page of the same template in place of
    // the one shown, as a new page would show: the new body, title and
    // scroll position, then what a page's own scripts do as it loads (the
    // head's scripts of each item, the program's state script, the load
    // events). Only where neither page carries script of its own (checked
    // with the browser's parser: script and plug-in elements, event handler
    // attributes, script addresses): "current" when the page shown does (its
    // body given as current), "new" when the new one does, "ok" when done.
    // The marks of the program's own elements in the body (a JSON text, as
    // a page carries them in front) are taken before the body is shown.
    static const char *const script = R"js(
(function (token, body, title, state, current, marks) {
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
  var list = null;
  try { list = JSON.parse(marks); } catch (e) { list = null; }
  var shown = document.importNode(doc.body, true);
  bridge.takeMarks(shown, list && typeof list === 'object' ? list : null);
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
