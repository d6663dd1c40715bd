-- Hot spot: the page (the question's picture with the hot area, hidden in a test, and
-- the marker target0 whose style holds its place: the centre of the marker), the answer
-- XML, and the authoring templates (the element area is the hot area).

INSERT INTO templates (filename, data) VALUES ('hotspot.html',
'<link rel="stylesheet" href="file://${themePath}modules.css">
<div class="sm sm-hotspot<!-- $BeginBlock reviewMode --> sm-review<!-- $EndBlock reviewMode -->" data-sm="hotspot">
<!-- $BeginBlock testMode --><p class="sm-help">Click the picture where the answer lies, or drag the marker there. With the keyboard: move to the picture, then the arrow keys move the marker (with Shift in larger steps) and Delete takes it off.</p><!-- $EndBlock testMode -->
<!-- $BeginBlock reviewMode --><h2 class="sm-caption">Your answer</h2><!-- $EndBlock reviewMode -->
<div id="SM${seqNo}" class="sm-hs-stage">
<img class="sm-hs-picture" src="file://${bgImgPath}${bgImg}" data-file="${bgImg}" alt="" draggable="false">
<div id="hotArea${hotAreaID}" class="sm-hs-area" style="left:${hotAreaLeft}px;top:${hotAreaTop}px;width:${hotAreaWidth}px;height:${hotAreaHeight}px;display:${hotAreaDisplay}"></div>
<div id="target${targetID}0" class="sm-hs-target" style="left:${targetLeft}px;top:${targetTop}px;display:${targetDisplay}"><span class="sm-hs-ring"></span></div>
</div>
<!-- $BeginBlock reviewMode --><p class="sm-hs-legend"><span class="sm-hs-key sm-hs-key-area"></span> The hot area: the correct answer. <span class="sm-hs-key sm-hs-key-target"></span> Your marker.</p>
<p class="sm-summary"></p><!-- $EndBlock reviewMode -->
<p class="sm-status visually-hidden" aria-live="polite"></p>
</div>');

INSERT INTO templates (filename, data) VALUES ('hotSpotUserAnsXML.html',
'<SMANS><target targetleft="${targetLeft}" targettop="${targetTop}" /></SMANS>');

INSERT INTO templates (filename, data) VALUES ('hotSpotXML.html',
'<SMXML type="4"><area left="${hotAreaLeft}" top="${hotAreaTop}" width="${hotAreaWidth}" height="${hotAreaHeight}" value="${hotAreaText}" bgimg="${bgImg}" path="${bgImgPath}" /></SMXML>');

INSERT INTO templates (filename, data) VALUES ('hotSpotAuthoringScript.html',
'<!DOCTYPE html>
<html lang="en">
<head>
<!-- $Include sm__authoringHead.html -->
<title>Hot spot: the hot area</title>
</head>
<body class="screen">
<main class="page">
<h1>Hot spot</h1>
<p class="muted">Drag the hot area to where the answer lies on the picture; drag its lower right corner to size it. Arrow keys move the focused area, with Shift they size it. Its text is for the authors only.</p>
<div class="sm sm-hotspot sm-authoring" data-sm-movable=".sm-hs-area" data-sm-min="20">
<div class="sm-hs-stage">
<img class="sm-hs-picture" src="file://${bgImgPath}${bgImg}" alt="Picture of the question" draggable="false">
<div id="area" class="sm-hs-area" tabindex="0" contenteditable="false" role="button" aria-label="Hot area" style="left:${hotAreaLeft}px;top:${hotAreaTop}px;width:${hotAreaWidth}px;height:${hotAreaHeight}px">${hotAreaText}</div>
</div>
</div>
</main>
<!-- $Include sm__authoringMove.html -->
<script>
(function () {
  "use strict";
  var area = document.getElementById("area");
  var stage = area.parentElement;
  var picture = stage.querySelector("img");
  function fit() {
    stage.style.width = Math.max(picture.naturalWidth || 0, area.offsetLeft + area.offsetWidth + 10, 200) + "px";
    stage.style.height = Math.max(picture.naturalHeight || 0, area.offsetTop + area.offsetHeight + 10, 120) + "px";
  }
  picture.addEventListener("load", fit);
  fit();
  stage.addEventListener("sm-moved", fit);
})();
</script>
</body>
</html>');
