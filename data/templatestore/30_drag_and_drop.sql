-- Drag and drop: the page (boxes on the question's picture; the element SM0 holds one
-- child per box with the attributes key, placeholder and userans that the module reads
-- back), the answer XML, and the authoring templates.

INSERT INTO templates (filename, data) VALUES ('DragNDrop.html',
'<link rel="stylesheet" href="file://${themePath}modules.css">
<div class="sm sm-dnd<!-- $BeginBlock reviewMode --> sm-review<!-- $EndBlock reviewMode -->" data-sm="dragndrop">
<!-- $BeginBlock testMode --><p class="sm-help">With the keyboard: Enter on an item, then Enter on a box to place it there; Delete empties a box.</p><!-- $EndBlock testMode -->
<!-- $BeginBlock reviewMode --><h2 class="sm-caption">Your answer</h2><!-- $EndBlock reviewMode -->
<div class="sm-dnd-stage">
<img class="sm-dnd-picture" src="file://${bgImgPath}${bgImg}" data-file="${bgImg}" alt="Picture of the question">
<div id="SM${seqNo}" class="sm-dnd-boxes"><!-- $BeginBlock dragObject --><div id="${ID}" class="sm-box" key="${key}" anskey="${anskey}" placeholder="${isPlaceHolder}" userans="${userAns}" data-dragable="${isdragable}" data-bg="${origbgColor}" data-border="${border}" style="left:${Left}px;top:${Top}px;width:${Width}px;height:${Height}px;background:${bgcolorCSS};border:${borderCSS}"${other}><span class="sm-box-text">${text}</span><template class="sm-own">${origtext}</template></div><!-- $EndBlock dragObject --></div>
</div>
<!-- $BeginBlock reviewMode --><p class="sm-summary"></p><!-- $EndBlock reviewMode -->
<p class="sm-status visually-hidden" aria-live="polite"></p>
</div>');

INSERT INTO templates (filename, data) VALUES ('DragNDropUserAnsXML.html',
'<SMANS><!-- $BeginBlock ansblock --><box key="${key}" userans="${userAns}" /><!-- $EndBlock ansblock --></SMANS>');

INSERT INTO templates (filename, data) VALUES ('DragNDropXML.html',
'<SMXML type="1" bgimg="${bgImg}" path="${bgImgPath}"><!-- $BeginBlock dragObject --><box id="${ID}" key="${key}" placeholder="${isPlaceHolder}" anskey="${anskey}" top="${Top}" left="${Left}" height="${Height}" width="${Width}" bgcolor="${origbgColor}" border="${border}"${other}>${origtextXML}</box><!-- $EndBlock dragObject --></SMXML>');

INSERT INTO templates (filename, data) VALUES ('DragNDropAuthoringScript.html',
'<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Drag and drop: boxes</title>
<link rel="stylesheet" href="file://${themePath}style.css">
<link rel="stylesheet" href="file://${themePath}modules.css">
</head>
<body class="screen">
<main class="page">
<h1>Drag and drop</h1>
<p class="muted">Drag a box to move it; drag its lower right corner to size it. Arrow keys move the focused box, with Shift they size it.</p>
<div class="sm sm-dnd sm-authoring">
<div class="sm-dnd-stage" style="width:100%;height:480px">
<img class="sm-dnd-picture" src="file://${bgImgPath}${bgImg}" alt="Picture of the question">
<div class="sm-dnd-boxes"><!-- $BeginBlock dragObject --><div id="${ID}" class="sm-box" tabindex="0" key="${key}" placeholder="${isPlaceHolder}" style="left:${Left}px;top:${Top}px;width:${Width}px;height:${Height}px;background:${bgcolorCSS};border:${borderCSS}">${origtext}</div><!-- $EndBlock dragObject --></div>
</div>
</div>
</main>
<script>
var lastObjID = "";
(function () {
  "use strict";
  var stage = document.querySelector(".sm-dnd-stage");
  Array.prototype.forEach.call(stage.querySelectorAll(".sm-box"), function (box) {
    box.addEventListener("pointerdown", function (e) {
      var r = box.getBoundingClientRect();
      var sizing = e.clientX > r.right - 12 && e.clientY > r.bottom - 12;
      var x = e.clientX, y = e.clientY, left = box.offsetLeft, top = box.offsetTop;
      var w = box.offsetWidth, h = box.offsetHeight;
      e.preventDefault();
      box.focus();
      function move(ev) {
        if (sizing) {
          box.style.width = Math.max(20, w + ev.clientX - x) + "px";
          box.style.height = Math.max(20, h + ev.clientY - y) + "px";
        } else {
          box.style.left = Math.max(0, left + ev.clientX - x) + "px";
          box.style.top = Math.max(0, top + ev.clientY - y) + "px";
        }
        lastObjID = box.id;
      }
      function up() {
        window.removeEventListener("pointermove", move);
        window.removeEventListener("pointerup", up);
      }
      window.addEventListener("pointermove", move);
      window.addEventListener("pointerup", up);
    });
    box.addEventListener("keydown", function (e) {
      var d = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] }[e.key];
      if (!d) return;
      e.preventDefault();
      e.stopPropagation();
      if (e.shiftKey) {
        box.style.width = Math.max(20, box.offsetWidth + d[0] * 5) + "px";
        box.style.height = Math.max(20, box.offsetHeight + d[1] * 5) + "px";
      } else {
        box.style.left = Math.max(0, box.offsetLeft + d[0] * 5) + "px";
        box.style.top = Math.max(0, box.offsetTop + d[1] * 5) + "px";
      }
      lastObjID = box.id;
    });
  });
})();
</script>
</body>
</html>');

