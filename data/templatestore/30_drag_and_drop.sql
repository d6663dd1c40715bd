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
<div id="SM${seqNo}" class="sm-dnd-boxes"><!-- $BeginBlock dragObject --><div id="${pageID}" class="sm-box" key="${key}" anskey="${anskey}" placeholder="${isPlaceHolder}" userans="${userAns}" data-dragable="${isdragable}" data-bg="${origbgColor}" data-border="${border}" style="left:${Left}px;top:${Top}px;width:${Width}px;height:${Height}px;background:${bgcolorCSS};border:${borderCSS}"${other}><span class="sm-box-text">${text}</span><template class="sm-own">${origtext}</template></div><!-- $EndBlock dragObject --></div>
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
<!-- $Include sm__authoringHead.html -->
<title>Drag and drop: boxes</title>
</head>
<body class="screen">
<main class="page">
<h1>Drag and drop</h1>
<p class="muted">Drag a box to move it; drag its lower right corner to size it. Arrow keys move the focused box, with Shift they size it.</p>
<div class="sm sm-dnd sm-authoring" data-sm-movable=".sm-box" data-sm-min="20">
<div class="sm-dnd-stage" style="width:100%;height:480px">
<img class="sm-dnd-picture" src="file://${bgImgPath}${bgImg}" alt="Picture of the question">
<div class="sm-dnd-boxes"><!-- $BeginBlock dragObject --><div id="${pageID}" class="sm-box" tabindex="0" key="${key}" placeholder="${isPlaceHolder}" style="left:${Left}px;top:${Top}px;width:${Width}px;height:${Height}px;background:${bgcolorCSS};border:${borderCSS}">${origtext}</div><!-- $EndBlock dragObject --></div>
</div>
</div>
</main>
<!-- $Include sm__authoringMove.html -->
</body>
</html>');

