-- The common script of the interactive questions (sm__commonJS). Pages that show a
-- module put it in front of the module's HTML, inside one script element: the helpers,
-- dragging with the pointer and the keyboard, the judging rules, and the page side of
-- each module kind (among them the page contract of the simulation: showAnsSIM,
-- checkAnswerSIM, g_userAnsStr and the grid cells' toggle, over and out). Plain
-- JavaScript for Chromium; no single quotes, so the text needs no escaping here.

UPDATE templates SET data =
'// The common script of the interactive questions: helpers, dragging with the
// pointer and the keyboard, the judging rules, and the page side of each
// module kind. A page may carry it more than once (a page of notes with
// several questions); it sets itself up once and then sets up every module
// on the page that is not set up yet.
(function () {
  "use strict";
  if (window.smModules) {
    window.smModules.initAll();
    return;
  }
  var sm = {};
  window.smModules = sm;

  function all(root, selector) {
    return Array.prototype.slice.call(root.querySelectorAll(selector));
  }
  function plain(el) {
    return (el.textContent || "").replace(/\s+/g, " ").trim();
  }
  function same(a, b) {
    return String(a || "").trim().toLowerCase() === String(b || "").trim().toLowerCase();
  }
  function keyName(e) {
    if (e.key === " " || e.key === "Spacebar") return "Space";
    return e.key;
  }
  function stop(e) {
    e.preventDefault();
    e.stopPropagation();
  }

  // Tells screen readers what just happened.
  sm.say = function (root, text) {
    var status = root.querySelector(".sm-status");
    if (status) status.textContent = text;
  };

  // ---- judging -------------------------------------------------------------

  // Drag and drop: 1 when every placeholder holds the item whose key is its
  // answer key (a placeholder without one must stay empty), else 0.
  sm.judgeDragNDrop = function (placeholders) {
    for (var i = 0; i < placeholders.length; i++) {
      if (!same(placeholders[i].userAns, placeholders[i].anskey)) return 0;
    }
    return 1;
  };

  // Choose and reorder: 2 for each correct option in the answer list; when
  // the order counts, 1 more for each correct option whose place among the
  // correct options of that list is its place in the correct order; 2 off
  // for each other option there; kept between 0 and the total.
  sm.judgeChoose = function (options, userIds, checkSeq) {
    var total = 0, marks = 0, place = 0, id;
    for (id in options) {
      if (options[id].isCorrect >= 1) total += checkSeq ? 3 : 2;
    }
    for (var i = 0; i < userIds.length; i++) {
      var o = options[userIds[i]];
      if (!o) continue;
      if (o.isCorrect >= 1) {
        marks += 2;
        place += 1;
        if (checkSeq && o.seqNo === place) marks += 1;
      } else {
        marks -= 2;
      }
    }
    return Math.max(0, Math.min(total, marks));
  };

  // ---- dragging with the pointer --------------------------------------------

  // A press that moves a few pixels becomes a drag: a copy of the element
  // follows the pointer, handlers.over(x, y) hears every move and
  // handlers.drop(x, y) the release. A press that does not move is a tap.
  sm.pointerDrag = function (el, handlers) {
    el.addEventListener("pointerdown", function (e) {
      if (e.button !== 0 || e.isPrimary === false) return;
      // Something that cannot be dragged can still be tapped.
      var movable = !handlers.can || handlers.can();
      var id = e.pointerId, startX = e.clientX, startY = e.clientY, ghost = null;
      var rect = el.getBoundingClientRect();
      var offX = startX - rect.left, offY = startY - rect.top;
      e.preventDefault();
      el.focus({ preventScroll: true });
      try { el.setPointerCapture(id); } catch (x) { /* a pointer the page made up */ }
      function move(ev) {
        if (ev.pointerId !== id) return;
        if (!ghost) {
          if (!movable || Math.abs(ev.clientX - startX) + Math.abs(ev.clientY - startY) < 5) return;
          ghost = el.cloneNode(true);
          ghost.removeAttribute("id");
          all(ghost, "[id]").forEach(function (e) { e.removeAttribute("id"); });
          ghost.setAttribute("aria-hidden", "true");
          ghost.classList.add("sm-ghost");
          ghost.style.width = rect.width + "px";
          ghost.style.height = rect.height + "px";
          document.body.appendChild(ghost);
          el.classList.add("sm-dragging");
          if (handlers.start) handlers.start();
        }
        ghost.style.left = ev.clientX - offX + "px";
        ghost.style.top = ev.clientY - offY + "px";
        if (handlers.over) handlers.over(ev.clientX, ev.clientY);
        ev.preventDefault();
      }
      function finish(ev, cancelled) {
        if (ev.pointerId !== id) return;
        window.removeEventListener("pointermove", move, true);
        window.removeEventListener("pointerup", up, true);
        window.removeEventListener("pointercancel", cancel, true);
        try { el.releasePointerCapture(id); } catch (x) { /* see above */ }
        if (ghost) {
          ghost.remove();
          el.classList.remove("sm-dragging");
          if (cancelled) {
            if (handlers.cancel) handlers.cancel();
          } else {
            handlers.drop(ev.clientX, ev.clientY);
          }
        } else if (!cancelled && handlers.tap) {
          handlers.tap();
        }
      }
      function up(ev) { finish(ev, false); }
      function cancel(ev) { finish(ev, true); }
      window.addEventListener("pointermove", move, true);
      window.addEventListener("pointerup", up, true);
      window.addEventListener("pointercancel", cancel, true);
    });
  };

  // The first element at a point that matches the selector inside root.
  function hit(root, x, y, selector) {
    var found = document.elementsFromPoint(x, y);
    for (var i = 0; i < found.length; i++) {
      var m = found[i].closest(selector);
      if (m && root.contains(m)) return m;
    }
    return null;
  }

  // ---- drag and drop ----------------------------------------------------------

  sm.initDragNDrop = function (root) {
    var review = root.classList.contains("sm-review");
    var stage = root.querySelector(".sm-dnd-stage");
    var boxes = all(stage, ".sm-box");
    var items = boxes.filter(function (b) { return b.getAttribute("placeholder") !== "1"; });
    var holders = boxes.filter(function (b) { return b.getAttribute("placeholder") === "1"; });
    var picked = null;

    function own(box) {
      var t = box.querySelector("template.sm-own");
      return t ? t.innerHTML : "";
    }
    function itemByKey(key) {
      if (!key) return null;
      for (var i = 0; i < items.length; i++) {
        var k = items[i].getAttribute("key");
        if (k && same(k, key)) return items[i];
      }
      return null;
    }
    function textOf(html) {
      var d = document.createElement("div");
      d.innerHTML = html;
      return plain(d);
    }

    holders.forEach(function (h) { h.classList.add("sm-holder"); });
    boxes.forEach(function (b) {
      // A colour or border the package gives is kept; otherwise the theme decides.
      if ((b.getAttribute("data-bg") || "").length <= 2) b.classList.add("sm-theme-bg");
      if ((b.getAttribute("data-border") || "").length <= 2) b.classList.add("sm-theme-border");
    });
    items.forEach(function (b) { b.classList.add("sm-item"); });

    function fitStage() {
      var w = 0, h = 0;
      // From the places the boxes are given, which do not wait for the style sheet.
      boxes.forEach(function (b) {
        w = Math.max(w, (parseFloat(b.style.left) || 0) + (parseFloat(b.style.width) || 0));
        h = Math.max(h, (parseFloat(b.style.top) || 0) + (parseFloat(b.style.height) || 0));
      });
      var pic = stage.querySelector(".sm-dnd-picture");
      if (pic && pic.naturalWidth) {
        w = Math.max(w, pic.naturalWidth);
        h = Math.max(h, pic.naturalHeight);
      }
      all(root, ".sm-dnd-stage").forEach(function (s) {
        s.style.width = w + 4 + "px";
        s.style.height = h + 4 + "px";
      });
    }
    var picture = stage.querySelector(".sm-dnd-picture");
    if (picture) {
      if (!picture.getAttribute("data-file")) picture.remove();
      else {
        picture.addEventListener("load", fitStage);
        picture.addEventListener("error", function () { picture.remove(); fitStage(); });
      }
    }

    // A box is named by what it shows first: its caption while it is empty,
    // the item lying on it once filled (then the caption, hidden by the item,
    // says where). A box without a caption is named by its number.
    function describe(holder, n) {
      var item = itemByKey(holder.getAttribute("userans"));
      var caption = textOf(own(holder));
      var label;
      if (item) label = (textOf(own(item)) || "An item") + ", on " + (caption || "box " + n);
      else label = (caption || "Box " + n) + ": empty";
      holder.setAttribute("aria-label", label);
    }
    function ownBg(box) {
      var bg = box.getAttribute("data-bg") || "";
      return bg.length > 2 ? bg : "";
    }
    // A box shows its own colour, the colour of the item on it, or the theme colour.
    function paint(box, item) {
      var from = item || box;
      var bg = ownBg(from);
      box.style.background = "";
      box.classList.toggle("sm-theme-bg", !bg);
      if (bg) box.style.background = item ? getComputedStyle(item).backgroundColor : bg;
    }
    function show(holder) {
      var item = itemByKey(holder.getAttribute("userans"));
      var text = holder.querySelector(".sm-box-text");
      text.innerHTML = item ? own(item) : own(holder);
      holder.classList.toggle("sm-filled", !!item);
      paint(holder, item);
      describe(holder, holders.indexOf(holder) + 1);
    }
    function publish() {
      window.tot = sm.judgeDragNDrop(holders.map(function (h) {
        return { anskey: h.getAttribute("anskey"), userAns: h.getAttribute("userans") };
      }));
    }
    function setAnswer(holder, key) {
      holder.setAttribute("userans", key || "");
      show(holder);
      publish();
    }

    if (review) {
      holders.forEach(function (h) { paint(h, itemByKey(h.getAttribute("userans"))); });
      fitStage();
      reviewDragNDrop(root, stage, holders, itemByKey, own, paint);
      return;
    }

    function unpick() {
      if (picked) {
        picked.classList.remove("sm-picked");
        picked.setAttribute("aria-pressed", "false");
      }
      picked = null;
      root.classList.remove("sm-picking");
    }
    function pick(box) {
      unpick();
      picked = box;
      box.classList.add("sm-picked");
      box.setAttribute("aria-pressed", "true");
      root.classList.add("sm-picking");
      var item = box.getAttribute("placeholder") === "1" ? itemByKey(box.getAttribute("userans")) : box;
      sm.say(root, "Picked " + (item ? textOf(own(item)) : "the item") +
        ". Move to a box and press Enter to drop it there, or Escape to cancel.");
    }
    // Puts what source shows (an item, or the item on a filled box) on target;
    // a filled box given up without a target is emptied.
    function place(source, target) {
      var fromHolder = source.getAttribute("placeholder") === "1";
      var key = fromHolder ? source.getAttribute("userans") : source.getAttribute("key");
      if (target === source) return;
      if (target) setAnswer(target, key);
      if (fromHolder) setAnswer(source, "");
      var item = itemByKey(key);
      var what = item ? textOf(own(item)) : "The item";
      if (target) sm.say(root, what + " placed on box " + (holders.indexOf(target) + 1) + ".");
      else sm.say(root, what + " taken off its box.");
    }
    function draggable(box) {
      if (box.getAttribute("placeholder") === "1") return !!itemByKey(box.getAttribute("userans"));
      return box.getAttribute("data-dragable") === "1";
    }
    function activate(box) {
      if (picked && box.getAttribute("placeholder") === "1" && picked !== box) {
        var source = picked;
        unpick();
        place(source, box);
        return;
      }
      if (picked === box) {
        unpick();
        sm.say(root, "Cancelled.");
        return;
      }
      if (draggable(box)) pick(box);
    }

    boxes.forEach(function (box) {
      var isHolder = box.getAttribute("placeholder") === "1";
      if (!isHolder && box.getAttribute("data-dragable") !== "1") return;
      box.tabIndex = 0;
      box.setAttribute("role", "button");
      if (!isHolder) {
        box.setAttribute("aria-pressed", "false");
        box.setAttribute("aria-label", plain(box));
      }
      sm.pointerDrag(box, {
        can: function () { return draggable(box); },
        start: function () { unpick(); root.classList.add("sm-dragging-now"); },
        over: function (x, y) {
          var t = hit(stage, x, y, ".sm-holder");
          holders.forEach(function (h) { h.classList.toggle("sm-over", h === t); });
        },
        drop: function (x, y) {
          root.classList.remove("sm-dragging-now");
          holders.forEach(function (h) { h.classList.remove("sm-over"); });
          place(box, hit(stage, x, y, ".sm-holder"));
        },
        cancel: function () {
          root.classList.remove("sm-dragging-now");
          holders.forEach(function (h) { h.classList.remove("sm-over"); });
        },
        tap: function () { activate(box); }
      });
      box.addEventListener("keydown", function (e) {
        var k = keyName(e);
        var order = boxes.filter(function (b) { return b.tabIndex === 0; });
        var at = order.indexOf(box);
        if (k === "Enter" || k === "Space") {
          stop(e);
          activate(box);
        } else if (k === "Escape" && picked) {
          stop(e);
          unpick();
          sm.say(root, "Cancelled.");
        } else if ((k === "Delete" || k === "Backspace") && isHolder && itemByKey(box.getAttribute("userans"))) {
          stop(e);
          place(box, null);
        } else if (k === "ArrowRight" || k === "ArrowDown") {
          stop(e);
          order[(at + 1) % order.length].focus();
        } else if (k === "ArrowLeft" || k === "ArrowUp") {
          stop(e);
          order[(at - 1 + order.length) % order.length].focus();
        }
      });
    });
    holders.forEach(function (h) { show(h); });
    publish();
    fitStage();
  };

  // Review: the boxes of the answer marked right or wrong, and a copy of the stage
  // with every box holding its answer.
  function reviewDragNDrop(root, stage, holders, itemByKey, own, paint) {
    var right = 0;
    holders.forEach(function (h) {
      var ok = same(h.getAttribute("userans"), h.getAttribute("anskey"));
      if (ok) right += 1;
      h.classList.add(ok ? "sm-right" : "sm-wrong");
      var item = itemByKey(h.getAttribute("userans"));
      h.classList.toggle("sm-filled", !!item);
      if (!item) h.querySelector(".sm-box-text").textContent = "(empty)";
      mark(h, ok);
    });
    var summary = root.querySelector(".sm-summary");
    if (summary) {
      summary.textContent = right + " of " + holders.length + (holders.length === 1 ? " box is" : " boxes are") + " right.";
      root.insertBefore(summary, stage.nextSibling);
    }
    var copy = stage.cloneNode(true);
    copy.classList.add("sm-dnd-correct");
    all(copy, "[id]").forEach(function (e) { e.removeAttribute("id"); });
    all(copy, ".sm-holder").forEach(function (h) {
      var item = itemByKey(h.getAttribute("anskey"));
      var text = h.querySelector(".sm-box-text");
      text.innerHTML = item ? own(item) : "";
      h.classList.remove("sm-right", "sm-wrong");
      h.classList.toggle("sm-filled", !!item);
      paint(h, item);
      all(h, ".visually-hidden, .sm-mark").forEach(function (e) { e.remove(); });
    });
    var heading = document.createElement("h2");
    heading.className = "sm-caption";
    heading.textContent = "Correct answer";
    var after = summary || stage;
    root.insertBefore(copy, after.nextSibling);
    root.insertBefore(heading, copy);
  }

  function mark(el, ok) {
    var m = document.createElement("span");
    m.className = "sm-mark " + (ok ? "sm-mark-right" : "sm-mark-wrong");
    m.textContent = ok ? "\u2713" : "\u2717";
    var sr = document.createElement("span");
    sr.className = "visually-hidden";
    sr.textContent = ok ? " (right)" : " (wrong)";
    el.appendChild(m);
    el.appendChild(sr);
  }

  // ---- choose and reorder --------------------------------------------------------

  function chooseParts(root) {
    return {
      user: root.querySelector(".sm-list-user"),
      correct: root.querySelector(".sm-list-correct"),
      rest: root.querySelector(".sm-list-all"),
      checkSeq: root.getAttribute("data-check-seq") === "1"
    };
  }
  function idsOf(list) {
    return list ? all(list, ".sm-option").map(function (o) { return o.getAttribute("data-id"); }) : [];
  }
  function optionsOf(root) {
    var options = {};
    all(root, ".sm-choose-lists .sm-option").forEach(function (o) {
      options[o.getAttribute("data-id")] = {
        isCorrect: parseInt(o.getAttribute("data-correct"), 10) || 0,
        seqNo: parseInt(o.getAttribute("data-seq"), 10) || 0
      };
    });
    return options;
  }
  function publishChoose(root) {
    var p = chooseParts(root);
    window.idUserCorrect = idsOf(p.user).join(",");
    window.idUserInCorrect = idsOf(p.rest).join(",");
  }
  function judgeChoosePage(root) {
    var p = chooseParts(root);
    window.tot = sm.judgeChoose(optionsOf(root), idsOf(p.user), p.checkSeq);
    publishChoose(root);
  }

  // The page contract: judge the answer list, then report both lists.
  window.CheckResultchoose = function (list) {
    var root = list && list.closest ? list.closest(".sm-choose") : null;
    if (root) judgeChoosePage(root);
  };
  window.userAns = function (text) {
    // Reports the lists as they stand; CheckResultchoose judges them.
    var list = document.getElementById("ListUserCorrect0");
    var root = list ? list.closest(".sm-choose") : null;
    if (root) publishChoose(root);
    return text;
  };

  sm.initChoose = function (root) {
    var p = chooseParts(root);
    root.classList.toggle("sm-ordered", p.checkSeq);
    all(root, ".sm-help-anyorder").forEach(function (h) { h.hidden = p.checkSeq; });
    if (root.classList.contains("sm-review")) {
      reviewChoose(root, p);
      return;
    }
    if (!p.user || !p.rest) return;
    all(root, ".sm-list-head").forEach(function (h, i) {
      if (!plain(h)) h.textContent = i === 0 ? "Your answer" : "Options";
    });
    var lists = [p.user, p.rest];
    var moveLocked = root.getAttribute("data-no-move") === "1";

    function options(list) { return all(list, ".sm-option"); }
    function selected(list) { return list.querySelector(".sm-option[aria-selected=true]"); }
    function refresh() {
      lists.forEach(function (list) {
        var opts = options(list);
        list.classList.toggle("sm-empty", opts.length === 0);
        if (!opts.some(function (o) { return o.tabIndex === 0; }) && opts.length) {
          (selected(list) || opts[0]).tabIndex = 0;
        }
        list.tabIndex = opts.length ? -1 : 0;
      });
      options(p.user).forEach(function (o, i) { o.setAttribute("data-place", String(i + 1)); });
      var up = root.querySelector("[data-act=up]"), down = root.querySelector("[data-act=down]");
      var add = root.querySelector("[data-act=add]"), remove = root.querySelector("[data-act=remove]");
      var su = selected(p.user), sr = selected(p.rest);
      if (add && !moveLocked) add.disabled = !sr;
      if (remove && !moveLocked) remove.disabled = !su;
      if (p.checkSeq && up) up.disabled = !su || !su.previousElementSibling;
      if (p.checkSeq && down) down.disabled = !su || !su.nextElementSibling;
      judgeChoosePage(root);
    }
    function select(option, focus) {
      var list = option.parentElement;
      options(list).forEach(function (o) {
        o.setAttribute("aria-selected", o === option ? "true" : "false");
        o.tabIndex = o === option ? 0 : -1;
      });
      if (focus) option.focus({ preventScroll: false });
      refresh();
    }
    function other(list) { return list === p.user ? p.rest : p.user; }
    // Moves an option to the other list (before the given option, else at
    // the end) and keeps the place of the focus in the list it left.
    function transfer(option, before, keepFocusInSource) {
      var from = option.parentElement, to = other(from);
      if (moveLocked) return;
      var next = option.nextElementSibling || option.previousElementSibling;
      option.setAttribute("aria-selected", "false");
      option.tabIndex = -1;
      to.insertBefore(option, before || null);
      select(option, !keepFocusInSource);
      if (keepFocusInSource && next && next.parentElement === from) select(next, true);
      else if (keepFocusInSource) from.focus();
      sm.say(root, plain(option) + (to === p.user ? " added to your answer" : " taken out of your answer") +
        (to === p.user && p.checkSeq ? ", at place " + (options(p.user).indexOf(option) + 1) : "") + ".");
      refresh();
    }
    function shift(option, step) {
      if (!p.checkSeq || option.parentElement !== p.user) return;
      var target = step < 0 ? option.previousElementSibling : option.nextElementSibling;
      if (!target) return;
      p.user.insertBefore(option, step < 0 ? target : target.nextElementSibling);
      select(option, true);
      sm.say(root, plain(option) + " moved to place " + (options(p.user).indexOf(option) + 1) + ".");
    }
    // Where in the list a drop at height y goes: before the first option whose middle lies below it.
    function insertionPoint(list, y, dragged) {
      var opts = options(list);
      for (var i = 0; i < opts.length; i++) {
        if (opts[i] === dragged) continue;
        var r = opts[i].getBoundingClientRect();
        if (y < r.top + r.height / 2) return opts[i];
      }
      return null;
    }

    lists.forEach(function (list) {
      list.addEventListener("keydown", function (e) {
        var option = e.target.closest ? e.target.closest(".sm-option") : null;
        var k = keyName(e);
        if (!option) {
          if (k === "ArrowLeft" || k === "ArrowRight") {
            stop(e);
            var first = options(other(list))[0];
            if (first) select(selected(other(list)) || first, true);
          }
          return;
        }
        var opts = options(list), at = opts.indexOf(option);
        if ((e.altKey || e.ctrlKey) && (k === "ArrowUp" || k === "ArrowDown")) {
          stop(e);
          shift(option, k === "ArrowUp" ? -1 : 1);
        } else if (k === "ArrowUp" || k === "ArrowDown") {
          stop(e);
          var n = opts[at + (k === "ArrowUp" ? -1 : 1)];
          if (n) select(n, true);
        } else if (k === "Home" || k === "End") {
          stop(e);
          select(k === "Home" ? opts[0] : opts[opts.length - 1], true);
        } else if (k === "Enter" || k === "Space") {
          stop(e);
          transfer(option, null, true);
        } else if ((k === "Delete" || k === "Backspace") && list === p.user) {
          stop(e);
          transfer(option, null, true);
        } else if (k === "ArrowLeft" || k === "ArrowRight") {
          stop(e);
          var o = other(list), to = selected(o) || options(o)[0];
          if (to) select(to, true);
          else o.focus();
        }
      });
    });

    options(p.user).concat(options(p.rest)).forEach(function (option) {
      option.setAttribute("aria-selected", "false");
      option.tabIndex = -1;
      option.addEventListener("dblclick", function () { transfer(option, null, false); });
      sm.pointerDrag(option, {
        start: function () { root.classList.add("sm-dragging-now"); },
        over: function (x, y) {
          var list = hit(root, x, y, ".sm-list");
          lists.forEach(function (l) { l.classList.toggle("sm-over", l === list); });
          all(root, ".sm-drop-before").forEach(function (o) { o.classList.remove("sm-drop-before"); });
          if (list) {
            var before = insertionPoint(list, y, option);
            if (before) before.classList.add("sm-drop-before");
            list.classList.toggle("sm-drop-end", !before);
          }
        },
        drop: function (x, y) {
          root.classList.remove("sm-dragging-now");
          lists.forEach(function (l) { l.classList.remove("sm-over", "sm-drop-end"); });
          all(root, ".sm-drop-before").forEach(function (o) { o.classList.remove("sm-drop-before"); });
          var list = hit(root, x, y, ".sm-list");
          if (!list) return;
          var before = insertionPoint(list, y, option);
          if (list === option.parentElement) {
            if (list === p.user && p.checkSeq) {
              list.insertBefore(option, before);
              select(option, true);
              sm.say(root, plain(option) + " moved to place " + (options(p.user).indexOf(option) + 1) + ".");
            }
            return;
          }
          transfer(option, list === p.user && p.checkSeq ? before : null, false);
        },
        cancel: function () {
          root.classList.remove("sm-dragging-now");
          lists.forEach(function (l) { l.classList.remove("sm-over", "sm-drop-end"); });
        },
        tap: function () { select(option, true); }
      });
    });

    all(root, "button[data-act]").forEach(function (b) {
      b.addEventListener("click", function (e) {
        stop(e);
        var act = b.getAttribute("data-act");
        if (act === "add" && selected(p.rest)) transfer(selected(p.rest), null, true);
        else if (act === "remove" && selected(p.user)) transfer(selected(p.user), null, true);
        else if (act === "up" && selected(p.user)) shift(selected(p.user), -1);
        else if (act === "down" && selected(p.user)) shift(selected(p.user), 1);
      });
    });
    refresh();
  };

  // Review: each option of the answer list marked, and the correct list beside it.
  function reviewChoose(root, p) {
    var options = optionsOf(root);
    var place = 0;
    all(p.user, ".sm-option").forEach(function (o, i) {
      var info = options[o.getAttribute("data-id")] || { isCorrect: 0, seqNo: 0 };
      o.setAttribute("data-place", String(i + 1));
      if (info.isCorrect >= 1) {
        place += 1;
        var inPlace = !p.checkSeq || info.seqNo === place;
        o.classList.add(inPlace ? "sm-right" : "sm-misplaced");
        mark(o, inPlace);
        if (!inPlace) {
          o.querySelector(".sm-mark").textContent = "\u2195";
          o.lastChild.textContent = " (right option, wrong place)";
        }
      } else {
        o.classList.add("sm-wrong");
        mark(o, false);
      }
    });
    p.user.classList.toggle("sm-empty", !p.user.querySelector(".sm-option"));
    var rest = root.querySelector(".sm-rest");
    if (rest && !rest.querySelector(".sm-rest-item")) rest.remove();
    all(root, ".sm-list-correct .sm-option").forEach(function (o, i) { o.setAttribute("data-place", String(i + 1)); });
    judgeChoosePage(root);
    var summary = root.querySelector(".sm-summary");
    if (summary) {
      var wanted = 0, chosen = 0, inPlace = 0, wrong = 0;
      for (var id in options) if (options[id].isCorrect >= 1) wanted += 1;
      all(p.user, ".sm-option").forEach(function (o) {
        if (o.classList.contains("sm-wrong")) wrong += 1;
        else chosen += 1;
        if (o.classList.contains("sm-right")) inPlace += 1;
      });
      var text = "You chose " + chosen + " of the " + wanted + " right options";
      if (p.checkSeq) text += ", " + inPlace + " of them in their place";
      if (wrong) text += "; " + wrong + (wrong === 1 ? " option does" : " options do") + " not belong";
      summary.textContent = text + ".";
    }
  }

  // ---- fill in the blank -----------------------------------------------------------

  sm.initFill = function (root) {
    var boxes = all(root, "input.sm-blank");
    if (root.classList.contains("sm-review")) {
      var right = 0, mine = 0;
      all(root, ".sm-blank-wrap").forEach(function (w) {
        var r = w.getAttribute("data-result");
        var input = w.querySelector("input");
        if (r === "1" || r === "-1") {
          mine += 1;
          if (r === "1") right += 1;
          if (input) input.setAttribute("aria-label", input.getAttribute("aria-label") + (r === "1" ? ", right" : ", wrong"));
        }
      });
      var summary = root.querySelector(".sm-summary");
      if (summary) summary.textContent = right + " of " + mine + (mine === 1 ? " blank is" : " blanks are") + " right.";
      return;
    }
    boxes.forEach(function (box, i) {
      box.addEventListener("keydown", function (e) {
        // Enter goes on to the next blank and goes no further than the page.
        if (e.key === "Enter") {
          stop(e);
          var next = boxes[i + 1];
          if (next) next.focus();
        }
      });
    });
  };

  // ---- hot spot ---------------------------------------------------------------

  // Hot spot: 1 when the centre of the placed marker lies inside the hot
  // area (its edges count as inside), else 0; a marker at 0, 0 was never
  // placed and earns 0. The marker element is placed by its centre.
  sm.judgeHotSpot = function (area, target) {
    var x = Number(target && target.left) || 0, y = Number(target && target.top) || 0;
    if (x + y < 1) return 0;
    var left = Number(area.left) || 0, top = Number(area.top) || 0;
    var right = left + (Number(area.width) || 0), bottom = top + (Number(area.height) || 0);
    return x >= left && x <= right && y >= top && y <= bottom ? 1 : 0;
  };

  sm.initHotSpot = function (root) {
    var review = root.classList.contains("sm-review");
    var stage = root.querySelector(".sm-hs-stage");
    var area = stage.querySelector(".sm-hs-area");
    var marker = stage.querySelector(".sm-hs-target");
    var picture = stage.querySelector(".sm-hs-picture");
    if (!area || !marker) return;
    function px(el, name) { return Math.round(parseFloat(el.style[name]) || 0); }
    function areaBox() {
      return { left: px(area, "left"), top: px(area, "top"), width: px(area, "width"), height: px(area, "height") };
    }
    function where() { return { left: px(marker, "left"), top: px(marker, "top") }; }
    function placed() { var t = where(); return t.left + t.top >= 1; }
    function fitStage() {
      var a = areaBox(), t = where();
      var w = Math.max(a.left + a.width, t.left) + 12, h = Math.max(a.top + a.height, t.top) + 12;
      if (picture && picture.naturalWidth) {
        w = Math.max(w, picture.naturalWidth);
        h = Math.max(h, picture.naturalHeight);
      } else {
        w = Math.max(w, 320);
        h = Math.max(h, 200);
      }
      stage.style.width = w + "px";
      stage.style.height = h + "px";
    }
    if (picture) {
      if (!picture.getAttribute("data-file")) picture.remove();
      else {
        picture.addEventListener("load", fitStage);
        picture.addEventListener("error", function () { picture.remove(); picture = null; fitStage(); });
      }
    }
    function publish() { window.tot = sm.judgeHotSpot(areaBox(), where()); }

    if (review) {
      var shown = placed();
      var ok = sm.judgeHotSpot(areaBox(), where()) === 1;
      area.style.display = "";
      marker.style.display = shown ? "" : "none";
      marker.classList.add(ok ? "sm-right" : "sm-wrong");
      var summary = root.querySelector(".sm-summary");
      var text = !shown ? "No marker was placed." :
        ok ? "Your marker lies inside the hot area." : "Your marker lies outside the hot area.";
      if (summary) summary.textContent = text;
      stage.setAttribute("role", "img");
      stage.setAttribute("aria-label", "Picture of the question with the hot area outlined. " + text);
      fitStage();
      publish();
      return;
    }

    stage.tabIndex = 0;
    stage.setAttribute("role", "application");
    stage.setAttribute("aria-roledescription", "picture with a marker");
    function describe() {
      var t = where();
      stage.setAttribute("aria-label", "Picture of the question. " + (placed()
        ? "Your marker is at " + t.left + ", " + t.top + " pixels. "
        : "No marker placed yet. ") + "Arrow keys move the marker, Delete takes it off.");
    }
    // Places the centre of the marker at x, y of the stage, kept on the stage; 0, 0
    // stands for no marker, so the very corner becomes 1, 0.
    function put(x, y, quiet) {
      var w = stage.clientWidth || 1, h = stage.clientHeight || 1;
      x = Math.round(Math.min(Math.max(x, 0), w));
      y = Math.round(Math.min(Math.max(y, 0), h));
      if (x + y < 1) x = 1;
      marker.style.left = x + "px";
      marker.style.top = y + "px";
      marker.style.display = "";
      publish();
      describe();
      if (!quiet) sm.say(root, "Marker placed at " + x + ", " + y + ".");
    }
    function takeOff() {
      marker.style.left = "0px";
      marker.style.top = "0px";
      marker.style.display = "none";
      publish();
      describe();
      sm.say(root, "Marker taken off.");
    }
    function point(e) {
      var r = stage.getBoundingClientRect();
      return [e.clientX - r.left - stage.clientLeft, e.clientY - r.top - stage.clientTop];
    }
    stage.addEventListener("pointerdown", function (e) {
      if (e.button !== 0 || e.isPrimary === false) return;
      var id = e.pointerId;
      e.preventDefault();
      stage.focus({ preventScroll: true });
      try { stage.setPointerCapture(id); } catch (x) { /* a pointer the page made up */ }
      var p = point(e);
      put(p[0], p[1], true);
      stage.classList.add("sm-hs-moving");
      function move(ev) {
        if (ev.pointerId !== id) return;
        var q = point(ev);
        put(q[0], q[1], true);
      }
      function up(ev) {
        if (ev.pointerId !== id) return;
        window.removeEventListener("pointermove", move, true);
        window.removeEventListener("pointerup", up, true);
        window.removeEventListener("pointercancel", up, true);
        try { stage.releasePointerCapture(id); } catch (x) { /* see above */ }
        stage.classList.remove("sm-hs-moving");
        var t = where();
        sm.say(root, "Marker placed at " + t.left + ", " + t.top + ".");
      }
      window.addEventListener("pointermove", move, true);
      window.addEventListener("pointerup", up, true);
      window.addEventListener("pointercancel", up, true);
    });
    stage.addEventListener("keydown", function (e) {
      var k = keyName(e);
      var step = e.shiftKey ? 20 : 4;
      var d = { ArrowLeft: [-step, 0], ArrowRight: [step, 0], ArrowUp: [0, -step], ArrowDown: [0, step] }[k];
      if (d) {
        stop(e);
        if (!placed()) put(stage.clientWidth / 2, stage.clientHeight / 2);
        else put(where().left + d[0], where().top + d[1]);
      } else if (k === "Enter" || k === "Space") {
        stop(e);
        if (!placed()) put(stage.clientWidth / 2, stage.clientHeight / 2);
      } else if ((k === "Delete" || k === "Backspace") && placed()) {
        stop(e);
        takeOff();
      }
    });
    if (!placed()) marker.style.display = "none";
    fitStage();
    describe();
    publish();
  };

  // ---- simulation -------------------------------------------------------------

  function xmlValue(text) {
    return String(text == null ? "" : text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
      .replace(/"/g, "&quot;").replace(/\u0027/g, "&apos;");
  }
  function isOn(value) { return /^\s*(1|-1|true|checked|yes|on)\s*$/i.test(String(value || "")); }
  function isOff(value) { return /^\s*(0|false|no|off)\s*$/i.test(String(value || "")); }
  function simNode(el) { return (el.getAttribute("data-node") || "").toLowerCase(); }
  // The id and name of a control as the question gives them (its element id
  // and name on the page are prefixed, as every id and name of the package).
  function itemId(el) { return el.getAttribute("data-item") || ""; }
  function itemName(el) { return el.getAttribute("data-name") || ""; }
  function words(text) { return String(text || "").replace(/\s+/g, " ").trim().toLowerCase(); }
  function listEntries(list) {
    return String(list || "").replace(/\s/g, "").split(",").filter(function (e) { return e !== ""; })
      .map(function (e) { return e.toLowerCase(); });
  }

  // A grid cell as its list names it: the row of a one-column grid, the
  // column of a one-row grid, else row "x" column.
  function gridSize(grid) {
    return { rows: parseInt(grid.getAttribute("row"), 10) || 0, cols: parseInt(grid.getAttribute("col"), 10) || 0 };
  }
  function cellPlace(cell) {
    var m = /^row_(\d+)_(\d+)$/.exec(cell.getAttribute("data-cell") || cell.id || "");
    return m ? { r: m[1], c: m[2] } : null;
  }
  function cellName(grid, place) {
    var s = gridSize(grid);
    if (s.rows > 1 && s.cols <= 1) return place.r;
    if (s.rows <= 1 && s.cols > 1) return place.c;
    if (s.rows >= 2 && s.cols >= 2) return place.r + "x" + place.c;
    return place.r;
  }
  function cellsOf(grid) {
    return all(grid, "span").filter(function (c) { return !!cellPlace(c); });
  }
  function cellOn(cell) { return cell.classList.contains("on"); }
  function setCell(cell, on) {
    cell.classList.toggle("on", on);
    cell.classList.toggle("off", !on);
    cell.setAttribute("userans", on ? "1" : "0");
    cell.setAttribute("aria-checked", on ? "true" : "false");
  }

  function simItems(screen) { return all(screen, "[data-node]"); }
  function simSteps(screen) { return all(screen, ".sm-sim-step"); }
  function stepShown(step) { return step.style.display !== "none"; }
  function itemShown(el) {
    for (var e = el; e && !e.classList.contains("sm-sim-screen"); e = e.parentElement) {
      if (e.style && e.style.display === "none") return false;
    }
    return true;
  }

  // The value of a control as the answer holds it.
  function simValue(el) {
    var kind = simNode(el);
    if (kind === "textbox" || kind === "textarea") return el.value;
    if (kind === "radio" || kind === "checkbox") return el.checked ? "1" : "0";
    if (kind === "select") {
      var chosen = [];
      Array.prototype.forEach.call(el.options, function (o, i) { if (o.selected) chosen.push(String(i + 1)); });
      return chosen.length ? chosen.join(",") : "0";
    }
    if (kind === "area") {
      return cellsOf(el).filter(cellOn).map(function (c) { return cellName(el, cellPlace(c)); }).join(",");
    }
    return el.getAttribute("data-userans") || "";
  }
  function simDisplay(el) {
    if (simNode(el) === "step") return stepShown(el) ? "1" : "0";
    return el.getAttribute("data-udisplay") || "";
  }
  function simDisabled(el) {
    return el.getAttribute("data-udisabled") || "";
  }

  // Shows the default states ("d") or those of the user ("u") of every control.
  function applySim(screen, mode) {
    var review = screen.closest(".sm-review") !== null;
    simItems(screen).forEach(function (el) {
      var kind = simNode(el);
      var value = el.getAttribute(mode === "d" ? "data-defaultans" : "data-userans") || "";
      if (kind === "textbox" || kind === "textarea") {
        el.value = value;
      } else if (kind === "radio" || kind === "checkbox") {
        el.checked = isOn(value);
      } else if (kind === "select") {
        var listed = listEntries(value);
        // An empty user state is a list nobody has touched: its preset options stay.
        if (mode === "d" || value !== "") {
          Array.prototype.forEach.call(el.options, function (o, i) {
            var preset = mode === "d" && o.getAttribute("defaultans") === "1";
            o.selected = preset || listed.indexOf(String(i + 1)) >= 0;
          });
        }
      } else if (kind === "area") {
        var list = listEntries(value);
        cellsOf(el).forEach(function (cell) {
          var name = cellName(el, cellPlace(cell)).toLowerCase();
          var on;
          if (mode === "d") on = cell.getAttribute("sel") === "1";
          else {
            var own = cell.getAttribute("userans") || "";
            on = own === "1" || (own !== "0" && list.indexOf(name) >= 0);
          }
          setCell(cell, on);
        });
      }
      var display = el.getAttribute(mode === "d" ? "data-ddisplay" : "data-udisplay") || "";
      if (kind === "step") el.style.display = display === "1" ? "" : "none";
      else el.style.display = isOff(display) ? "none" : "";
      el.setAttribute("data-udisplay", kind === "step" ? (display === "1" ? "1" : "0") : display);
      var disabled = mode === "d" ? (el.getAttribute("ddisabled") || "") : (el.getAttribute("data-udisabled") || "");
      el.setAttribute("data-udisabled", disabled);
      if ("disabled" in el && kind !== "step") el.disabled = isOn(disabled);
    });
    if (review || screen.classList.contains("sm-sim-copy")) lockSim(screen);
  }

  // Review: the controls keep their look but take no input; buttons still
  // switch screens.
  function lockSim(screen) {
    simItems(screen).forEach(function (el) {
      var kind = simNode(el);
      if (kind === "textbox" || kind === "textarea") el.readOnly = true;
      else if (kind === "select") el.disabled = true;
      else if ((kind === "radio" || kind === "checkbox") && !el.hasAttribute("data-locked")) {
        el.setAttribute("data-locked", "1");
        el.setAttribute("aria-readonly", "true");
        el.addEventListener("click", function (e) { e.preventDefault(); });
      }
    });
  }

  // Whether each state the question gives a correct value for is right.
  function simChecks(screen) {
    var checks = [];
    simItems(screen).forEach(function (el) {
      var kind = simNode(el);
      var correct = el.getAttribute("data-correctans") || "";
      var ok = null;
      if ((kind === "textbox" || kind === "textarea") && correct.trim() !== "") {
        ok = words(el.value) === words(correct);
      } else if ((kind === "radio" || kind === "checkbox") && correct.trim() !== "") {
        ok = el.checked === isOn(correct);
      } else if (kind === "select") {
        var marked = Array.prototype.filter.call(el.options, function (o) { return o.getAttribute("correctans") === "1"; });
        var wanted = marked.length ? marked.map(function (o) { return o.index + 1; }).map(String)
          : listEntries(correct);
        if (wanted.length) {
          var chosen = Array.prototype.filter.call(el.options, function (o) { return o.selected; })
            .map(function (o) { return String(o.index + 1); });
          ok = chosen.length === wanted.length && chosen.every(function (c) { return wanted.indexOf(c) >= 0; });
        }
      } else if (kind === "area") {
        var cells = cellsOf(el);
        if (cells.some(function (c) { return c.getAttribute("correctans") === "1"; }) || listEntries(correct).length) {
          ok = cells.every(function (c) { return cellOn(c) === (c.getAttribute("correctans") === "1"); });
        }
      }
      var cd = el.getAttribute("data-cdisplay") || "";
      if (cd.trim() !== "") {
        var shown = kind === "step" ? stepShown(el) : itemShown(el);
        var want = kind === "step" ? cd.trim() === "1" : !isOff(cd);
        ok = (ok === null ? true : ok) && shown === want;
      }
      var cdis = el.getAttribute("cdisabled") || "";
      if (cdis.trim() !== "") ok = (ok === null ? true : ok) && isOn(simDisabled(el)) === isOn(cdis);
      if (ok !== null) checks.push({ el: el, ok: ok });
    });
    return checks;
  }
  sm.judgeSimulation = function (checks) {
    for (var i = 0; i < checks.length; i++) if (!checks[i].ok) return 0;
    return 1;
  };

  function reportSim(screen) {
    var parts = [];
    simItems(screen).forEach(function (el) {
      var id = itemId(el);
      if (!id) return;
      parts.push("<item id=\"" + xmlValue(id) + "\" userans=\"" + xmlValue(simValue(el)) + "\" udisabled=\"" +
        xmlValue(simDisabled(el)) + "\" udisplay=\"" + xmlValue(simDisplay(el)) + "\"/>");
      if (simNode(el) === "area") {
        cellsOf(el).forEach(function (cell) {
          var p = cellPlace(cell);
          parts.push("<cell id=\u0027" + xmlValue(id + "_row_" + p.r + "_" + p.c) + "\u0027 userAns=\u0027" +
            (cellOn(cell) ? "1" : "0") + "\u0027/>");
        });
      }
    });
    return parts.join("\r\n");
  }

  function simRoots() {
    return all(document, ".sm[data-sm=simulation]:not(.sm-review)");
  }
  // The report of the screen as it comes, every control in its default state.
  function startReport(root, screen) {
    if (root.smStartReport === undefined) {
      var copy = screen.cloneNode(true);
      applySim(copy, "d");
      root.smStartReport = reportSim(copy);
    }
    return root.smStartReport;
  }
  function publishSim(root) {
    var screen = root.querySelector(".sm-sim-screen");
    window.tot = sm.judgeSimulation(simChecks(screen));
    // A screen the user left as it came holds no answer: nothing is reported.
    var report = reportSim(screen);
    window.g_userAnsStr = report === startReport(root, screen) ? "" : report;
  }

  // The page contract: show the default states or those of the user, and check the answer.
  window.showAnsSIM = function (mode) {
    all(document, ".sm[data-sm=simulation]").forEach(function (root) {
      applySim(root.querySelector(".sm-sim-screen"), mode === "d" ? "d" : "u");
      syncSteps(root);
      if (!root.classList.contains("sm-review")) publishSim(root);
    });
  };
  window.checkAnswerSIM = function () {
    var roots = simRoots();
    if (roots.length) publishSim(roots[0]);
  };
  window.toggle = function (cell) {
    var root = cell && cell.closest ? cell.closest(".sm-sim") : null;
    if (!root || root.classList.contains("sm-review") || cell.closest(".sm-sim-copy")) return;
    var grid = cell.closest("[data-node=area]");
    if (grid && grid.getAttribute("data-udisabled") && isOn(grid.getAttribute("data-udisabled"))) return;
    setCell(cell, !cellOn(cell));
    publishSim(root);
    sm.say(root, "Cell " + cellName(grid, cellPlace(cell)) + (cellOn(cell) ? " selected." : " cleared."));
  };
  window.over = function (cell) { if (cell && cell.classList) cell.classList.add("sm-hover"); };
  window.out = function (cell) { if (cell && cell.classList) cell.classList.remove("sm-hover"); };

  // Shows a step (a screen) with the steps around it; its sibling steps are
  // hidden. No step: the main screen alone.
  function showStep(screen, id) {
    var target = null;
    simSteps(screen).forEach(function (s) { if (itemId(s) === id) target = s; });
    if (!target) {
      simSteps(screen).forEach(function (s) {
        if (!s.parentElement.closest(".sm-sim-step")) { s.style.display = "none"; s.setAttribute("data-udisplay", "0"); }
      });
      return;
    }
    for (var s = target; s; s = s.parentElement ? s.parentElement.closest(".sm-sim-step") : null) {
      Array.prototype.forEach.call(s.parentElement.children, function (sib) {
        if (sib.classList.contains("sm-sim-step") && sib !== s) {
          sib.style.display = "none";
          sib.setAttribute("data-udisplay", "0");
        }
      });
      s.style.display = "";
      s.setAttribute("data-udisplay", "1");
    }
  }
  // The step the user sees: the last shown step whose steps around it are shown.
  function currentStep(screen) {
    var found = "";
    simSteps(screen).forEach(function (s) { if (itemShown(s)) found = itemId(s); });
    return found;
  }
  function syncSteps(root) {
    var screen = root.querySelector(".sm-sim-screen");
    var id = currentStep(screen);
    all(root, ".sm-sim-steps input[type=radio]").forEach(function (r) { r.checked = r.value === id; });
    all(screen, "[data-node=tabhead]").forEach(function (t) {
      var name = itemName(t);
      t.setAttribute("aria-pressed", name && name === id ? "true" : "false");
    });
  }

  function fitScreen(screen) {
    var w = 0, h = 0;
    function num(el, name) { return parseFloat(el.style[name]) || 0; }
    function walk(container, dx, dy) {
      Array.prototype.forEach.call(container.children, function (el) {
        if (el.classList.contains("sm-sim-step")) {
          walk(el, dx + num(el, "left"), dy + num(el, "top"));
          w = Math.max(w, dx + num(el, "left") + num(el, "width"));
          h = Math.max(h, dy + num(el, "top") + num(el, "height"));
        } else if (el.classList.contains("sm-sim-grid")) {
          cellsOf(el).forEach(function (c) {
            w = Math.max(w, dx + num(c, "left") + num(c, "width"));
            h = Math.max(h, dy + num(c, "top") + num(c, "height"));
          });
        } else if (el.classList.contains("sm-sim-item")) {
          w = Math.max(w, dx + num(el, "left") + (num(el, "width") || el.offsetWidth));
          h = Math.max(h, dy + num(el, "top") + (num(el, "height") || el.offsetHeight));
        } else if (el.tagName === "IMG" && el.naturalWidth) {
          w = Math.max(w, dx + el.naturalWidth);
          h = Math.max(h, dy + el.naturalHeight);
        }
      });
    }
    var pictured = !!screen.querySelector(":scope > .sm-sim-picture");
    walk(screen, 0, 0);
    // Room around controls on a plain screen; a picture is the screen.
    var pad = pictured ? 0 : 8;
    screen.style.width = Math.max(w + pad, 200) + "px";
    screen.style.height = Math.max(h + pad, 80) + "px";
  }

  // A name for each control without one: the label on its left in the same
  // row, else the label just above it.
  function nameControls(screen) {
    var labels = all(screen, ".sm-sim-label");
    function box(el) { return { x: parseFloat(el.style.left) || 0, y: parseFloat(el.style.top) || 0,
      w: parseFloat(el.style.width) || 0, h: parseFloat(el.style.height) || 20 }; }
    all(screen, "input.sm-sim-item, select.sm-sim-item, textarea.sm-sim-item").forEach(function (el, n) {
      if (el.getAttribute("aria-label")) return;
      var b = box(el), best = null, bestScore = Infinity;
      labels.forEach(function (l) {
        if (l.parentElement !== el.parentElement) return;
        var lb = box(l), score;
        var sameRow = Math.abs((lb.y + lb.h / 2) - (b.y + b.h / 2)) <= Math.max(lb.h, b.h) / 2 + 4;
        if (sameRow && lb.x + lb.w <= b.x + 8) score = b.x - (lb.x + lb.w);
        else if (lb.y + lb.h <= b.y + 4 && Math.abs(lb.x - b.x) < 40) score = 1000 + b.y - (lb.y + lb.h);
        else return;
        if (score < bestScore) { bestScore = score; best = l; }
      });
      var text = best ? plain(best).replace(/[:\s]+$/, "") : "";
      el.setAttribute("aria-label", text || itemName(el) || "Field " + (n + 1));
    });
  }

  function placeMarks(screen) {
    all(screen, ".sm-sim-mark").forEach(function (m) {
      var el = null;
      simItems(screen).forEach(function (i) { if (itemId(i) === m.getAttribute("data-for")) el = i; });
      if (!el) return;
      // Beside a text box or list; in front of a radio button or check box,
      // whose caption follows it.
      var kind = simNode(el);
      if (kind === "radio" || kind === "checkbox") m.style.left = (parseFloat(el.style.left) || 0) - 22 + "px";
      else m.style.left = (parseFloat(el.style.left) || 0) + (parseFloat(el.style.width) || el.offsetWidth) + 4 + "px";
      m.style.top = (parseFloat(el.style.top) || 0) + Math.max(0, ((parseFloat(el.style.height) || 20) - 20) / 2) + "px";
    });
  }

  sm.initSimulation = function (root) {
    var review = root.classList.contains("sm-review");
    var screen = root.querySelector(".sm-sim-screen");
    var strip = root.querySelector(".sm-sim-steps");
    var picture = screen.querySelector(".sm-sim-picture");
    if (picture) {
      picture.addEventListener("load", function () { fitScreen(screen); });
      picture.addEventListener("error", function () { picture.remove(); fitScreen(screen); });
    }
    // A screen with its own picture covers the one beneath (marked here:
    // the engine knows no :has()).
    all(screen, ".sm-sim-steppicture").forEach(function (p) {
      p.parentElement.classList.add("sm-sim-covered");
      p.addEventListener("error", function () { p.parentElement.classList.remove("sm-sim-covered"); p.remove(); });
    });
    var steps = simSteps(screen);
    // Each screen button is named after its step, or numbered.
    all(strip, ".sm-sim-steplabel").forEach(function (label, i) {
      var step = steps.filter(function (s) { return itemId(s) === label.textContent; })[0];
      var name = step ? itemName(step) : "";
      label.textContent = name || "Screen " + (i + 2);
    });
    if (!steps.length) {
      strip.remove();
      strip = null;
      var help = root.querySelector(".sm-sim-stephelp");
      if (help) help.remove();
    }
    all(screen, "[data-node=area]").forEach(function (grid) {
      cellsOf(grid).forEach(function (cell) {
        var p = cellPlace(cell);
        cell.setAttribute("role", "checkbox");
        cell.setAttribute("aria-label", (grid.getAttribute("aria-label") || "Grid") + ", cell " + cellName(grid, p));
        if (!review) {
          cell.tabIndex = 0;
          cell.addEventListener("keydown", function (e) {
            var k = keyName(e);
            if (k === "Space" || k === "Enter") {
              stop(e);
              window.toggle(cell);
            }
          });
        }
      });
    });
    nameControls(screen);
    applySim(screen, "u");
    fitScreen(screen);

    if (strip) {
      all(strip, "input[type=radio]").forEach(function (r) {
        r.addEventListener("change", function () {
          if (!r.checked) return;
          showStep(screen, r.value);
          all(root, ".sm-sim-copy").forEach(function (copy) { showStep(copy, r.value); });
          syncSteps(root);
          if (!review) publishSim(root);
          sm.say(root, (r.nextElementSibling ? r.nextElementSibling.textContent : "Screen") + " shown.");
        });
      });
    }
    // A button or tab head named after a step opens that step; one named
    // "close" closes the step it stands in.
    all(screen, "[data-node=button], [data-node=tabhead]").forEach(function (b) {
      b.addEventListener("click", function () {
        var name = itemName(b);
        var own = b.closest(".sm-sim-step");
        if (name.toLowerCase() === "close" && own) {
          own.style.display = "none";
          own.setAttribute("data-udisplay", "0");
        } else if (name && steps.some(function (s) { return itemId(s) === name; })) {
          showStep(screen, name);
        } else {
          return;
        }
        syncSteps(root);
        publishSim(root);
      });
    });
    if (review) {
      reviewSimulation(root, screen);
      syncSteps(root);
      return;
    }
    screen.addEventListener("input", function () { publishSim(root); });
    screen.addEventListener("change", function () { publishSim(root); });
    syncSteps(root);
    publishSim(root);
  };

  // Review: each checked control marked, then a copy of the screen showing the
  // correct states.
  function reviewSimulation(root, screen) {
    var checks = simChecks(screen);
    var right = checks.filter(function (c) { return c.ok; }).length;
    checks.forEach(function (c) {
      var slot = null;
      all(screen, ".sm-sim-mark").forEach(function (m) { if (m.getAttribute("data-for") === itemId(c.el)) slot = m; });
      c.el.classList.add(c.ok ? "sm-right" : "sm-wrong");
      if (!slot) {
        slot = document.createElement("span");
        slot.className = "sm-sim-mark";
        slot.setAttribute("data-for", itemId(c.el));
        c.el.parentElement.appendChild(slot);
      }
      slot.hidden = false;
      mark(slot, c.ok);
    });
    placeMarks(screen);
    var summary = root.querySelector(".sm-summary");
    if (summary) {
      summary.textContent = checks.length === 0 ? "This question has nothing to check." :
        right + " of " + checks.length + (checks.length === 1 ? " setting is" : " settings are") + " right.";
      root.insertBefore(summary, screen.parentElement.nextSibling);
    }
    window.tot = sm.judgeSimulation(checks);

    var copy = screen.cloneNode(true);
    copy.classList.add("sm-sim-copy");
    copy.removeAttribute("id");
    // No id twice on the page; a grid cell keeps its place in data-cell.
    all(copy, "[id]").forEach(function (e) { if (cellPlace(e)) e.setAttribute("data-cell", e.id); e.removeAttribute("id"); });
    all(copy, ".sm-sim-mark").forEach(function (m) { m.remove(); });
    all(copy, ".sm-right, .sm-wrong").forEach(function (e) { e.classList.remove("sm-right", "sm-wrong"); });
    all(copy, "input[type=radio]").forEach(function (r) { if (r.name) r.name = r.name + "-correct"; });
    simItems(copy).forEach(function (el) {
      var kind = simNode(el);
      var correct = el.getAttribute("data-correctans") || "";
      if ((kind === "textbox" || kind === "textarea") && correct.trim() !== "") el.value = correct;
      else if ((kind === "radio" || kind === "checkbox") && correct.trim() !== "") el.checked = isOn(correct);
      else if (kind === "select") {
        var marked = Array.prototype.some.call(el.options, function (o) { return o.getAttribute("correctans") === "1"; });
        var listed = listEntries(correct);
        if (marked || listed.length) {
          Array.prototype.forEach.call(el.options, function (o, i) {
            o.selected = marked ? o.getAttribute("correctans") === "1" : listed.indexOf(String(i + 1)) >= 0;
          });
        }
      } else if (kind === "area") {
        cellsOf(el).forEach(function (cell) { setCell(cell, cell.getAttribute("correctans") === "1"); });
      }
      var cd = (el.getAttribute("data-cdisplay") || "").trim();
      if (cd !== "") {
        if (kind === "step") el.style.display = cd === "1" ? "" : "none";
        else el.style.display = isOff(cd) ? "none" : "";
      }
    });
    lockSim(copy);
    var heading = document.createElement("h2");
    heading.className = "sm-caption";
    heading.textContent = "Correct answer";
    var view = document.createElement("div");
    view.className = "sm-sim-viewport";
    view.appendChild(copy);
    var after = summary || screen.parentElement;
    root.insertBefore(view, after.nextSibling);
    root.insertBefore(heading, view);
    fitScreen(copy);
    var note = document.createElement("p");
    note.className = "sm-note";
    note.textContent = "The copy above shows every setting the question checks at its correct value.";
    root.insertBefore(note, view.nextSibling);
  }

  // ---- tree view --------------------------------------------------------------

  // Tree view: for each node, 2 for every option placed there that its
  // correct list names (once per listing), 1 off for any other placement;
  // never below 0. Ids compare whole: option 100 is not option 1001.
  sm.judgeTreeView = function (nodes) {
    var score = 0;
    nodes.forEach(function (n) {
      var remaining = String(n.cans || "").split(";").map(function (s) { return s.trim(); })
        .filter(function (s) { return s !== ""; });
      (n.keys || []).forEach(function (k) {
        var at = remaining.indexOf(String(k));
        if (at >= 0) {
          remaining.splice(at, 1);
          score += 2;
        } else {
          score -= 1;
        }
      });
    });
    return Math.max(0, score);
  };

  function treeParts(root) {
    return {
      correct: root.querySelector(".sm-tree-root[data-tree=\"2\"]"),
      user: root.querySelector(".sm-tree-root:not([data-tree=\"2\"])"),
      pool: root.querySelector(".sm-tree-pool")
    };
  }
  function treeNodesOf(tree) { return tree ? all(tree, "li.sm-node") : []; }
  function placedIn(node) {
    var list = node.querySelector(":scope > .sm-node-options");
    return list ? all(list, ":scope > .sm-placed") : [];
  }
  function judgeTreePage(root) {
    var p = treeParts(root);
    window.tot = sm.judgeTreeView(treeNodesOf(p.user).map(function (n) {
      var list = n.querySelector(":scope > .sm-node-options");
      return {
        cans: list ? list.getAttribute("cans") : "",
        keys: placedIn(n).map(function (o) { return o.getAttribute("Key") || ""; })
          .filter(function (k) { return k.length >= 2; })
      };
    }));
  }

  sm.initTreeView = function (root) {
    var review = root.classList.contains("sm-review");
    var p = treeParts(root);
    if (!p.user || !p.pool) return;
    var heads = all(root, ".sm-list-head");
    if (heads[0] && !plain(heads[0])) heads[0].textContent = "Categories";
    if (heads[1] && !plain(heads[1])) heads[1].textContent = "Options";
    var noMove = (root.getAttribute("data-no-move") || "").trim() !== "";
    var noSort = (root.getAttribute("data-no-sort") || "").trim() !== "";
    var options = all(p.pool, ".sm-option");
    var picked = null;

    function textOfOption(id) {
      var o = options.filter(function (x) { return x.getAttribute("data-id") === id; })[0];
      return o ? plain(o) : "";
    }
    function nodeLabel(node) { return plain(node.querySelector(".sm-node-label")); }
    function rows() { return treeNodesOf(p.user).map(function (n) { return n.querySelector(".sm-node-row"); }); }
    function refreshEmpty() {
      treeNodesOf(p.user).forEach(function (n) {
        n.classList.toggle("sm-node-empty", placedIn(n).length === 0);
      });
    }
    function publish() {
      refreshEmpty();
      judgeTreePage(root);
    }

    if (review) {
      reviewTree(root, p);
      return;
    }

    function unpick() {
      if (picked) {
        picked.classList.remove("sm-picked");
        picked.setAttribute("aria-selected", "false");
      }
      picked = null;
      root.classList.remove("sm-picking");
    }
    function pick(option) {
      unpick();
      picked = option;
      option.classList.add("sm-picked");
      option.setAttribute("aria-selected", "true");
      root.classList.add("sm-picking");
      sm.say(root, "Picked " + plain(option) + ". Move to a category and press Enter to put it there, or Escape to cancel.");
    }
    function makePlaced(id) {
      var li = document.createElement("li");
      li.className = "sm-placed";
      li.setAttribute("Key", id);
      li.setAttribute("data-id", id);
      var span = document.createElement("span");
      span.className = "sm-placed-text";
      span.textContent = textOfOption(id);
      li.appendChild(span);
      wirePlaced(li);
      return li;
    }
    // Puts the option of that id under a node; it is there once at most.
    function place(id, node, before) {
      if (noMove || !id || !node) return false;
      var list = node.querySelector(":scope > .sm-node-options");
      if (placedIn(node).some(function (o) { return o.getAttribute("Key") === id; })) {
        sm.say(root, textOfOption(id) + " is already under " + nodeLabel(node) + ".");
        return false;
      }
      var li = makePlaced(id);
      list.insertBefore(li, before || null);
      publish();
      sm.say(root, textOfOption(id) + " put under " + nodeLabel(node) + ".");
      return true;
    }
    function takeOff(li) {
      if (noMove) return;
      var node = li.closest("li.sm-node");
      var next = li.nextElementSibling || li.previousElementSibling;
      var text = plain(li.querySelector(".sm-placed-text"));
      li.remove();
      publish();
      if (next) next.focus();
      else if (node) node.querySelector(".sm-node-row").focus();
      sm.say(root, text + " taken off " + (node ? nodeLabel(node) : "its category") + ".");
    }
    function nodeAt(x, y) { return hit(p.user, x, y, "li.sm-node"); }
    function highlight(node) {
      treeNodesOf(p.user).forEach(function (n) { n.classList.toggle("sm-over", n === node); });
    }
    function wirePlaced(li) {
      li.tabIndex = -1;
      var remove = document.createElement("button");
      remove.type = "button";
      remove.className = "sm-placed-remove";
      remove.textContent = "\u00d7";
      remove.setAttribute("aria-label", "Take " + plain(li) + " off");
      remove.tabIndex = -1;
      remove.addEventListener("click", function (e) { stop(e); takeOff(li); });
      remove.addEventListener("pointerdown", function (e) { e.stopPropagation(); });
      li.appendChild(remove);
      sm.pointerDrag(li, {
        can: function () { return !noMove; },
        start: function () { root.classList.add("sm-dragging-now"); },
        over: function (x, y) { highlight(nodeAt(x, y)); },
        drop: function (x, y) {
          root.classList.remove("sm-dragging-now");
          highlight(null);
          var node = nodeAt(x, y);
          var from = li.closest("li.sm-node");
          if (node === from) {
            // Within its own category: a new place in the order, where sorting is allowed.
            if (!noSort) {
              var target = hit(node.querySelector(":scope > .sm-node-options"), x, y, ".sm-placed");
              if (target && target !== li) node.querySelector(":scope > .sm-node-options").insertBefore(li, target);
            }
            return;
          }
          var id = li.getAttribute("Key");
          if (node) {
            if (place(id, node)) { li.remove(); publish(); }
          } else {
            takeOff(li);
          }
        },
        cancel: function () { root.classList.remove("sm-dragging-now"); highlight(null); },
        tap: function () { li.focus(); }
      });
      li.addEventListener("keydown", function (e) {
        var k = keyName(e);
        var siblings = all(li.parentElement, ":scope > .sm-placed");
        var at = siblings.indexOf(li);
        if (k === "Delete" || k === "Backspace") {
          stop(e);
          takeOff(li);
        } else if ((e.altKey || e.ctrlKey) && (k === "ArrowUp" || k === "ArrowDown") && !noSort) {
          stop(e);
          var other = siblings[at + (k === "ArrowUp" ? -1 : 1)];
          if (other) li.parentElement.insertBefore(li, k === "ArrowUp" ? other : other.nextElementSibling);
          li.focus();
        } else if (k === "ArrowUp" || k === "ArrowDown") {
          stop(e);
          var n = siblings[at + (k === "ArrowUp" ? -1 : 1)];
          if (n) n.focus();
          else li.closest("li.sm-node").querySelector(".sm-node-row").focus();
        }
      });
    }

    // The categories: one tab stop, arrows between them, Enter puts the picked option.
    rows().forEach(function (row, i) {
      var node = row.parentElement;
      row.tabIndex = i === 0 ? 0 : -1;
      row.setAttribute("aria-label", nodeLabel(node));
      row.addEventListener("keydown", function (e) {
        var k = keyName(e), list = rows(), at = list.indexOf(row);
        if (k === "ArrowDown" || k === "ArrowUp") {
          stop(e);
          var next = list[at + (k === "ArrowDown" ? 1 : -1)];
          if (next) { row.tabIndex = -1; next.tabIndex = 0; next.focus(); }
        } else if (k === "ArrowRight") {
          stop(e);
          var first = placedIn(node)[0];
          if (first) first.focus();
        } else if (k === "Enter" || k === "Space") {
          stop(e);
          if (picked) {
            var id = picked.getAttribute("data-id");
            place(id, node);
            picked.focus();
            unpick();
          }
        } else if (k === "Escape" && picked) {
          stop(e);
          unpick();
          sm.say(root, "Cancelled.");
        }
      });
      row.addEventListener("click", function () {
        if (!picked) return;
        place(picked.getAttribute("data-id"), node);
        unpick();
      });
    });
    placedInAll().forEach(wirePlaced);
    function placedInAll() { return all(p.user, ".sm-placed"); }

    // The options: one tab stop, arrows between them, Enter picks one.
    options.forEach(function (option, i) {
      option.tabIndex = i === 0 ? 0 : -1;
      option.setAttribute("aria-selected", "false");
      sm.pointerDrag(option, {
        can: function () { return !noMove; },
        start: function () { unpick(); root.classList.add("sm-dragging-now"); },
        over: function (x, y) { highlight(nodeAt(x, y)); },
        drop: function (x, y) {
          root.classList.remove("sm-dragging-now");
          highlight(null);
          var node = nodeAt(x, y);
          if (node) place(option.getAttribute("data-id"), node);
        },
        cancel: function () { root.classList.remove("sm-dragging-now"); highlight(null); },
        tap: function () {
          if (picked === option) { unpick(); sm.say(root, "Cancelled."); }
          else pick(option);
        }
      });
      option.addEventListener("keydown", function (e) {
        var k = keyName(e), at = options.indexOf(option);
        if (k === "ArrowDown" || k === "ArrowUp") {
          stop(e);
          var next = options[at + (k === "ArrowDown" ? 1 : -1)];
          if (next) { option.tabIndex = -1; next.tabIndex = 0; next.focus(); }
        } else if (k === "Enter" || k === "Space") {
          stop(e);
          if (picked === option) { unpick(); sm.say(root, "Cancelled."); }
          else pick(option);
        } else if (k === "Escape" && picked) {
          stop(e);
          unpick();
          sm.say(root, "Cancelled.");
        }
      });
    });
    publish();
  };

  // Review: every placed option marked right or wrong, the options a category
  // lacks named, and the correct tree beside the answer.
  function reviewTree(root, p) {
    var right = 0, wrong = 0, wanted = 0;
    treeNodesOf(p.user).forEach(function (node) {
      var list = node.querySelector(":scope > .sm-node-options");
      var remaining = String(list.getAttribute("cans") || "").split(";").map(function (s) { return s.trim(); })
        .filter(function (s) { return s !== ""; });
      wanted += remaining.length;
      placedIn(node).forEach(function (li) {
        var at = remaining.indexOf(li.getAttribute("Key") || "");
        var ok = at >= 0;
        if (ok) { remaining.splice(at, 1); right += 1; } else wrong += 1;
        li.classList.add(ok ? "sm-right" : "sm-wrong");
        mark(li, ok);
      });
      if (!placedIn(node).length) node.classList.add("sm-node-empty");
    });
    judgeTreePage(root);
    if (p.correct) {
      var col = root.querySelector(".sm-tree-poolcol");
      var head = col.querySelector(".sm-list-head");
      head.textContent = "Correct answer";
      head.removeAttribute("id");
      p.pool.remove();
      col.appendChild(p.correct);
      p.correct.removeAttribute("aria-labelledby");
      p.correct.setAttribute("aria-label", "Correct answer");
      treeNodesOf(p.correct).forEach(function (n) {
        n.style.display = "";
        if (!placedIn(n).length) n.classList.add("sm-node-empty");
      });
      all(p.correct, "[id]").forEach(function (e) { e.removeAttribute("id"); });
    }
    var mainHead = root.querySelector(".sm-tree-main .sm-list-head");
    if (mainHead) mainHead.textContent = "Your answer";
    var summary = root.querySelector(".sm-summary");
    if (summary) {
      var text = "You placed " + right + " of the " + wanted + " right " + (wanted === 1 ? "option" : "options");
      if (wrong) text += "; " + wrong + (wrong === 1 ? " placement is" : " placements are") + " wrong";
      summary.textContent = text + ".";
    }
  }

  // The instructions of the module questions name their buttons by the
  // letters of a symbol font that Chromium does not have; they get the
  // symbols the choose-and-reorder buttons show. A page without some of those
  // buttons says so in its own help beside the instruction.
  var symbols = { "5": "\u25b2", "6": "\u25bc", "7": "\u25c0", "8": "\u25b6" };
  function symbolFontGlyphs() {
    all(document, "span[style*=Webdings i]").forEach(function (span) {
      var t = span.textContent.trim();
      if (symbols[t]) {
        span.textContent = symbols[t];
        span.style.fontFamily = "inherit";
      }
    });
  }

  sm.initAll = function () {
    symbolFontGlyphs();
    all(document, ".sm[data-sm]:not([data-sm-ready])").forEach(function (root) {
      root.setAttribute("data-sm-ready", "1");
      var kind = root.getAttribute("data-sm");
      if (kind === "dragndrop") sm.initDragNDrop(root);
      else if (kind === "choose") sm.initChoose(root);
      else if (kind === "fillintheblank") sm.initFill(root);
      else if (kind === "hotspot") sm.initHotSpot(root);
      else if (kind === "simulation") sm.initSimulation(root);
      else if (kind === "treeview") sm.initTreeView(root);
    });
  };

  if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", sm.initAll);
  else sm.initAll();
})();'
WHERE filename = 'sm__commonJS';


-- What the authoring pages of the modules share: the head of the page, and the script
-- that lets the author move and size the items of a picture or screen.
INSERT INTO templates (filename, data) VALUES ('sm__authoringHead.html',
'<meta charset="utf-8">
<link rel="stylesheet" href="file://${themePath}style.css">
<link rel="stylesheet" href="file://${themePath}modules.css">');

INSERT INTO templates (filename, data) VALUES ('sm__authoringMove.html',
'<script>
// The author moves an item with the pointer or the arrow keys, and sizes it
// by its lower right corner or with Shift and the arrow keys. The
// .sm-authoring element of the page names the items (data-sm-movable, a
// selector) and their least size in pixels (data-sm-min). lastObjID names
// the item moved last; an "sm-moved" event follows each drag and each key.
var lastObjID = "";
(function () {
  "use strict";
  var page = document.querySelector(".sm-authoring[data-sm-movable]");
  if (!page) return;
  var selector = page.getAttribute("data-sm-movable");
  var least = parseInt(page.getAttribute("data-sm-min"), 10) || 20;
  function moved(box) {
    box.dispatchEvent(new CustomEvent("sm-moved", { bubbles: true }));
  }
  Array.prototype.forEach.call(page.querySelectorAll(selector), function (box) {
    box.tabIndex = 0;
    box.addEventListener("pointerdown", function (e) {
      // An item inside another moves alone.
      if (e.target.closest(selector) !== box) return;
      var r = box.getBoundingClientRect();
      var sizing = e.clientX > r.right - 12 && e.clientY > r.bottom - 12;
      var x = e.clientX, y = e.clientY, left = box.offsetLeft, top = box.offsetTop;
      var w = box.offsetWidth, h = box.offsetHeight;
      e.preventDefault();
      e.stopPropagation();
      box.focus();
      function move(ev) {
        if (sizing) {
          box.style.width = Math.max(least, w + ev.clientX - x) + "px";
          box.style.height = Math.max(least, h + ev.clientY - y) + "px";
        } else {
          box.style.left = Math.max(0, left + ev.clientX - x) + "px";
          box.style.top = Math.max(0, top + ev.clientY - y) + "px";
        }
        lastObjID = box.id;
      }
      function up() {
        window.removeEventListener("pointermove", move);
        window.removeEventListener("pointerup", up);
        moved(box);
      }
      window.addEventListener("pointermove", move);
      window.addEventListener("pointerup", up);
    });
    box.addEventListener("keydown", function (e) {
      var d = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] }[e.key];
      if (!d || e.target !== box) return;
      e.preventDefault();
      e.stopPropagation();
      if (e.shiftKey) {
        box.style.width = Math.max(least, box.offsetWidth + d[0] * 5) + "px";
        box.style.height = Math.max(least, box.offsetHeight + d[1] * 5) + "px";
      } else {
        box.style.left = Math.max(0, box.offsetLeft + d[0] * 5) + "px";
        box.style.top = Math.max(0, box.offsetTop + d[1] * 5) + "px";
      }
      lastObjID = box.id;
      moved(box);
    });
  });
})();
</script>');
