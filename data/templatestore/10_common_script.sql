-- The common script of the interactive questions (sm__commonJS). Pages that show a
-- module put it in front of the module's HTML, inside one script element: the helpers,
-- dragging with the pointer and the keyboard, the judging rules, and the page side of
-- each module kind. Plain JavaScript for Chromium; no single quotes, so the text needs
-- no escaping here.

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

    function describe(holder, n) {
      var item = itemByKey(holder.getAttribute("userans"));
      var label = "Box " + n + ": " + (item ? textOf(own(item)) : "empty");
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

  // The instructions of the module questions name their buttons by the
  // letters of a symbol font that Chromium does not have; they get the
  // symbols the buttons show.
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
    });
  };

  if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", sm.initAll);
  else sm.initAll();
})();'
WHERE filename = 'sm__commonJS';

