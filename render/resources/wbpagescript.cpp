#include "render/resources/wbpagescript.h"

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
    // Package text comes into a page cleaned (no script, no func of its
    // own); what is left here is a second wall that costs the user nothing:
    // a command comes only from an event the browser marks as the user's
    // own (isTrusted), on an element that carries the program's func.
    static const char *const script = R"js(
(function (token, guard) {
  'use strict';
  if (window.__qmBridge || location.protocol !== 'quizmill:') return;
  // Events wait here until the channel is up (see channelScript()).
  // The token changes with the page's content written in place.
  var bridge = { sink: null, pending: [], connecting: false, token: token || String(location.href) };
  try { Object.defineProperty(window, '__qmBridge', { value: bridge }); } catch (e) { return; }

  function send(ev) {
    ev.page = bridge.token;
    if (bridge.sink) bridge.sink.post(ev); else bridge.pending.push(ev);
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
      inLink: !!el.closest('a[href],area[href]'),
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
  function funcOf(el) {
    if (!el || el.nodeType !== 1 || !el.hasAttribute('func')) return null;
    var f = el.getAttribute('func');
    return f === 'Null' ? null : f;
  }
  function findFuncElement(el) {
    for (var i = 0; i < 25; i++) {
      if (!el || el.nodeType !== 1) return null;
      if (funcOf(el) !== null) return el;
      if (String(el.tagName).toLowerCase() === 'body') return el;
      el = el.parentElement;
    }
    return null;
  }
  function inBody(el) {
    return !!(el && document.body && document.body.contains(el));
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
    var t = el.type;
    if (typeof t !== 'string') return false;
    t = t.toLowerCase();
    return t === 'textarea' || t === 'text' || t.indexOf('select') === 0;
  }
  // Controls that Space works (ticks, presses, opens): the page's Space key
  // is not theirs.
  function takesSpace(el) {
    if (!el || el.nodeType !== 1) return false;
    return takesTyping(el) || el.localName === 'button' || el.localName === 'summary' || el.localName === 'input';
  }
  function mods(e, ev) {
    ev.ctrlKey = !!e.ctrlKey; ev.shiftKey = !!e.shiftKey; ev.altKey = !!e.altKey;
    return ev;
  }

  // A pointer event is described as it starts, before the page's handlers
  // change the element, and told once they have run.
  var described = new WeakMap();
  function describeEvent(kind) {
    return function (e) {
      if (e.isTrusted !== true) return;
      var src = element(e.target);
      if (!inBody(src)) return;
      var withFunc = findFuncElement(src), f = funcOf(withFunc);
      described.set(e, mods(e, { kind: kind, funcName: f === null ? '' : f.toLowerCase(),
                                 objWithFunc: describe(withFunc), srcObj: describe(src), keyCode: 0 }));
    };
  }
  function pointer(e) {
    var ev = e.isTrusted === true ? described.get(e) : undefined;
    if (!ev) return;
    // Enter in a field clicks its form's submit button: the key is the
    // command there (told as a key), not a press of the button.
    var t = element(e.target);
    if (ev.kind === 'click' && e.detail === 0 && t && t.type === 'submit' && t !== document.activeElement) return;
    // The old control saw one click and then the double click.
    if (ev.kind === 'click' && e.detail > 1 && e.detail % 2 === 0) return;
    send(ev);
  }
  [['click', 'click'], ['dblclick', 'dblclick'], ['contextmenu', 'rclick']].forEach(function (k) {
    window.addEventListener(k[0], describeEvent(k[1]), true);
    document.addEventListener(k[0], pointer, false);
  });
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
  document.addEventListener('keydown', key('keydown'), false);
  document.addEventListener('keyup', key('keyup'), false);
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

  // A show-me item's page runs only while its box is open: the program's
  // frame in the box carries its address in data-showme and no src; it
  // loads when the box opens (after the page's own load, so that never waits
  // for it) and is dropped when the box closes.
  function showMeFrames() {
    Array.prototype.forEach.call(document.querySelectorAll('details > iframe[data-showme]'), function (f) {
      var open = f.parentElement.open === true;
      if (open && !f.hasAttribute('src')) {
        f.setAttribute('src', f.getAttribute('data-showme'));
      } else if (!open && f.hasAttribute('src')) {
        var dropped = f.cloneNode(false);
        dropped.removeAttribute('src');
        f.replaceWith(dropped);
      }
    });
  }
  document.addEventListener('toggle', function (e) {
    if (e.target && e.target.localName === 'details') showMeFrames();
  }, true);
  if (document.readyState === 'complete') showMeFrames();
  else window.addEventListener('load', function () { setTimeout(showMeFrames, 0); });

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
    static const QString text = QString::fromUtf8(script);
    return text;
}

QString linkScript()
{
    // Page script cannot forge isTrusted, reach this world's objects or read
    // its console messages. The page may still cancel a click itself.
    //
    // Only the control's page itself, never a frame in it (a show-me item's
    // page, the package's own): a frame's links are its own navigations,
    // which the control lets in within the frame or refuses.
    //
    // A real click on a link to a web or mail address is handed to the
    // control, whatever the link's target: it opens the system's browser or
    // mail program. A link to a local file takes its own way, judged by the
    // control's navigation filter as any navigation. On a page of the
    // program's own (not a server page) no other link moves the page: one to
    // a place of the page scrolls there, its address unchanged; any other
    // does nothing. (The page's events are heard only under its own address.)
    static const char *const script = R"js(
(function (token) {
  'use strict';
  if (window.top !== window) return;
  var html = 'http://www.w3.org/1999/xhtml';
  var own = location.protocol === 'quizmill:';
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
  function goesOut(href) {
    return /^(https?|mailto):/i.test(href);
  }
  function isLocal(href) {
    return /^file:/i.test(href);
  }
  function placeOf(link) {
    var href = link.getAttribute('href') || '';
    if (href.length < 2 || href.charAt(0) !== '#') return null;
    var name = href.slice(1), place = document.getElementById(name);
    if (!place) { try { place = document.getElementById(decodeURIComponent(name)); } catch (x) {} }
    return place || document.getElementsByName(name)[0] || null;
  }
  // Scrolled to the top of the view, a place may sit under a bar that
  // stays at the top (the question bar): it is brought out below it.
  function bringOut(place) {
    place.scrollIntoView({ block: 'start' });
    var r = place.getBoundingClientRect();
    var x = Math.min(Math.max(r.left + 1, 0), innerWidth - 1);
    var el = document.elementFromPoint(x, Math.max(r.top, 0) + 1);
    for (; el && el !== document.body && el !== document.documentElement; el = el.parentElement) {
      if (el === place || place.contains(el)) return;
      var position = getComputedStyle(el).position;
      if (position === 'sticky' || position === 'fixed') {
        window.scrollBy(0, r.top - el.getBoundingClientRect().bottom);
        return;
      }
    }
  }
  function stay(e) {
    var link = linkOf(e);
    if (link && !goesOut(String(link.href)) && !isLocal(String(link.href))) e.preventDefault();
  }
  function activated(e) {
    if (!e.isTrusted) return;
    if (e.type === 'auxclick' && e.button !== 1) return;
    var link = linkOf(e);
    if (!link) return;
    var href = String(link.href);
    if (isLocal(href)) return;
    if (!goesOut(href)) {
      var place = own && e.type === 'click' ? placeOf(link) : null;
      if (place) bringOut(place);
      return;
    }
    if (e.defaultPrevented) return;
    e.preventDefault();
    console.info(token + href);
  }
  if (own) {
    window.addEventListener('click', stay, true);
    window.addEventListener('auxclick', stay, true);
  }
  window.addEventListener('click', activated, false);
  window.addEventListener('auxclick', activated, false);
})
)js";
    return QString::fromUtf8(script);
}

QString frameKeyScript()
{
    // Page script cannot forge isTrusted, reach this world's objects or read
    // its console messages; the listeners come before any of the page's own.
    // Only in frames: the control's page tells its keys over the channel.
    static const char *const script = R"js(
(function (token) {
  'use strict';
  if (window.top === window) return;
  function told(e) {
    if (e.isTrusted !== true) return;
    console.info(token + e.type + ' ' + (e.keyCode | 0) + ' ' + (e.ctrlKey ? 1 : 0) + (e.shiftKey ? 1 : 0)
                 + (e.altKey ? 1 : 0));
  }
  window.addEventListener('keydown', told, true);
  window.addEventListener('keyup', told, true);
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
