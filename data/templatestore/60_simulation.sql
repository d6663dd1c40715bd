-- Simulation: the page (a screen of controls at their places, optionally on a picture,
-- with its steps as screens laid over it and buttons to switch between them), one
-- rendering of the item template per control or step, the question XML and the
-- authoring page. Every control carries its correct, default and user states; the
-- common script shows them, works the controls and judges the answer. A control's
-- element id and name are the package's prefixed (pageId); data-item and data-name
-- carry the package's own, by which the script links buttons to steps and reports
-- the answer.

INSERT INTO templates (filename, data) VALUES ('Simulation.html',
'<link rel="stylesheet" href="file://${themePath}modules.css">
<div class="sm sm-sim<!-- $BeginBlock reviewMode --> sm-review<!-- $EndBlock reviewMode -->" data-sm="simulation">
<!-- $BeginBlock testMode --><p class="sm-help">Work the screen below as you would the real one: type, choose, tick and click.<span class="sm-sim-stephelp"> The question has several screens; the buttons above the screen switch between them.</span></p><!-- $EndBlock testMode -->
<!-- $BeginBlock reviewMode --><h2 class="sm-caption">Your answer</h2><!-- $EndBlock reviewMode -->
<div class="sm-sim-steps" role="radiogroup" aria-label="Screens of the simulation">
<label class="sm-sim-stepbutton"><input type="radio" name="smStep${seqNo}" value=""><span>Main screen</span></label><!-- $BeginBlock StepRadioButton -->
<label class="sm-sim-stepbutton"><input type="radio" name="smStep${seqNo}" value="${stepid}"><span class="sm-sim-steplabel">${stepid}</span></label><!-- $EndBlock StepRadioButton -->
</div>
<div class="sm-sim-viewport"><div id="SM${seqNo}" class="sm-sim-screen"><!-- $BeginBlock Image -->
<img class="sm-sim-picture" src="file://${bgImgPath}${bgImg}" data-file="${bgImg}" alt="" draggable="false"><!-- $EndBlock Image -->
${StepsHTML}
</div></div>
<!-- $BeginBlock reviewMode --><p class="sm-summary"></p><!-- $EndBlock reviewMode -->
<p class="sm-status visually-hidden" aria-live="polite"></p>
</div>');

INSERT INTO templates (filename, data) VALUES ('simItemTemplate.html',
'<!-- $BeginBlock lable --><span id="${pageId}" data-item="${id}" data-name="${name}" class="sm-sim-item sm-sim-label" data-node="label" data-defaultans="${defaultAns}" data-userans="${userans}" data-ddisplay="${ddisplay}" data-udisplay="${udisplay}" data-cdisplay="${cdisplay}" data-udisabled="${udisabled}" data-itemtype="${ItemType}"${otherAttribute}${other} style="left:${left}px;top:${top}px;width:${width}px;height:${height}px;${style}">${defaultAns}</span><!-- $EndBlock lable -->
<!-- $BeginBlock label --><span id="${pageId}" data-item="${id}" data-name="${name}" class="sm-sim-item sm-sim-label" data-node="label" data-defaultans="${defaultAns}" data-userans="${userans}" data-ddisplay="${ddisplay}" data-udisplay="${udisplay}" data-cdisplay="${cdisplay}" data-udisabled="${udisabled}" data-itemtype="${ItemType}"${otherAttribute}${other} style="left:${left}px;top:${top}px;width:${width}px;height:${height}px;${style}">${defaultAns}</span><!-- $EndBlock label -->
<!-- $BeginBlock textbox --><input type="text" id="${pageId}" data-item="${id}" data-name="${name}" class="sm-sim-item sm-sim-text" data-node="textbox" value="${userans}" autocomplete="off" spellcheck="false" data-defaultans="${defaultAns}" data-correctans="${correctans}" data-userans="${userans}" data-ddisplay="${ddisplay}" data-udisplay="${udisplay}" data-cdisplay="${cdisplay}" data-udisabled="${udisabled}" data-itemtype="${ItemType}"${otherAttribute}${other} style="left:${left}px;top:${top}px;width:${width}px;height:${height}px;${style}"><!-- $EndBlock textbox -->
<!-- $BeginBlock textarea --><textarea id="${pageId}" data-item="${id}" data-name="${name}" class="sm-sim-item sm-sim-textarea" data-node="textarea" spellcheck="false" data-defaultans="${defaultAns}" data-correctans="${correctans}" data-userans="${userans}" data-ddisplay="${ddisplay}" data-udisplay="${udisplay}" data-cdisplay="${cdisplay}" data-udisabled="${udisabled}" data-itemtype="${ItemType}"${otherAttribute}${other} style="left:${left}px;top:${top}px;width:${width}px;height:${height}px;${style}">${userans}</textarea><!-- $EndBlock textarea -->
<!-- $BeginBlock select --><select id="${pageId}" data-item="${id}" data-name="${name}" class="sm-sim-item sm-sim-select" data-node="select" data-defaultans="${defaultAns}" data-correctans="${correctans}" data-userans="${userans}" data-ddisplay="${ddisplay}" data-udisplay="${udisplay}" data-cdisplay="${cdisplay}" data-udisabled="${udisabled}" data-itemtype="${ItemType}"${otherAttribute}${other} ${multipleSelect} style="left:${left}px;top:${top}px;width:${width}px;height:${height}px;${style}">${optionTags}
</select><!-- $EndBlock select -->
<!-- $BeginBlock radio --><input type="radio" id="${pageId}" data-item="${id}" data-name="${name}" class="sm-sim-item sm-sim-check" data-node="radio" data-defaultans="${defaultAns}" data-correctans="${correctans}" data-userans="${userans}" data-ddisplay="${ddisplay}" data-udisplay="${udisplay}" data-cdisplay="${cdisplay}" data-udisabled="${udisabled}" data-itemtype="${ItemType}"${otherAttribute}${other} ${Selected} style="left:${left}px;top:${top}px;width:${width}px;height:${height}px;${style}"><!-- $EndBlock radio -->
<!-- $BeginBlock checkbox --><input type="checkbox" id="${pageId}" data-item="${id}" data-name="${name}" class="sm-sim-item sm-sim-check" data-node="checkbox" data-defaultans="${defaultAns}" data-correctans="${correctans}" data-userans="${userans}" data-ddisplay="${ddisplay}" data-udisplay="${udisplay}" data-cdisplay="${cdisplay}" data-udisabled="${udisabled}" data-itemtype="${ItemType}"${otherAttribute}${other} ${Selected} style="left:${left}px;top:${top}px;width:${width}px;height:${height}px;${style}"><!-- $EndBlock checkbox -->
<!-- $BeginBlock button --><button type="button" id="${pageId}" data-item="${id}" data-name="${name}" class="sm-sim-item sm-sim-button" data-node="button" data-defaultans="${defaultAns}" data-userans="${userans}" data-ddisplay="${ddisplay}" data-udisplay="${udisplay}" data-cdisplay="${cdisplay}" data-udisabled="${udisabled}" data-itemtype="${ItemType}"${otherAttribute}${other} style="left:${left}px;top:${top}px;width:${width}px;height:${height}px;${style}">${defaultAns}</button><!-- $EndBlock button -->
<!-- $BeginBlock tabhead --><button type="button" id="${pageId}" data-item="${id}" data-name="${name}" class="sm-sim-item sm-sim-tab" data-node="tabhead" aria-pressed="false" data-defaultans="${defaultAns}" data-userans="${userans}" data-ddisplay="${ddisplay}" data-udisplay="${udisplay}" data-cdisplay="${cdisplay}" data-udisabled="${udisabled}" data-itemtype="${ItemType}"${otherAttribute}${other} style="left:${left}px;top:${top}px;width:${width}px;height:${height}px;${style}">${defaultAns}</button><!-- $EndBlock tabhead -->
<!-- $BeginBlock img --><img id="${pageId}" data-item="${id}" data-name="${name}" class="sm-sim-item sm-sim-img" data-node="img" src="${imgSrc}" alt="${defaultAns}" draggable="false" data-ddisplay="${ddisplay}" data-udisplay="${udisplay}" data-cdisplay="${cdisplay}" data-itemtype="${ItemType}"${otherAttribute}${other} style="left:${left}px;top:${top}px;width:${width}px;height:${height}px;${style}"><!-- $EndBlock img -->
<!-- $BeginBlock area --><div id="${pageId}" data-item="${id}" data-name="${name}" class="sm-sim-item sm-sim-grid" data-node="area" role="group" aria-label="${name}" data-defaultans="${defaultAns}" data-correctans="${correctans}" data-userans="${userans}" data-ddisplay="${ddisplay}" data-udisplay="${udisplay}" data-cdisplay="${cdisplay}" data-udisabled="${udisabled}" data-itemtype="${ItemType}" data-left="${left}" data-top="${top}" data-width="${width}" data-height="${height}"${otherAttribute}${other}>
${area}
</div><!-- $EndBlock area -->
<!-- $BeginBlock Component --><span class="sm-sim-mark" data-for="${id}" hidden></span><!-- $EndBlock Component -->
<!-- $BeginBlock stepBlock --><div id="${pageId}" data-item="${id}" data-name="${name}" class="sm-sim-step" data-node="step" role="group" data-ddisplay="${ddisplay}" data-udisplay="${udisplay}" data-cdisplay="${cdisplay}" data-itemtype="${ItemType}"${otherAttribute}${other} style="left:${left}px;top:${top}px;width:${width}px;height:${height}px;display:${display};${style}"><!-- $BeginBlock StepImage -->
<img class="sm-sim-steppicture" src="${imgSrc}" alt="" draggable="false"><!-- $EndBlock StepImage -->
${stepHTML}
</div><!-- $EndBlock stepBlock -->');

INSERT INTO templates (filename, data) VALUES ('SimulationXML.html',
'<SMXML type="3" bgimg="${bgImg}" path="${bgImgPath}">
${StepsHTML}
</SMXML>');

INSERT INTO templates (filename, data) VALUES ('simItemTemplateXML.html',
'<!-- $BeginBlock lable --><lable id="${id}" top="${top}" left="${left}" height="${height}" width="${width}" style="${style}" itemtype="${ItemType}" value="${defaultAns}" correctans="${correctans}" script="${script}" error="${error}"${otherAttribute}${other} /><!-- $EndBlock lable -->
<!-- $BeginBlock label --><label id="${id}" top="${top}" left="${left}" height="${height}" width="${width}" style="${style}" itemtype="${ItemType}" value="${defaultAns}" correctans="${correctans}" script="${script}" error="${error}"${otherAttribute}${other} /><!-- $EndBlock label -->
<!-- $BeginBlock textbox --><textbox id="${id}" top="${top}" left="${left}" height="${height}" width="${width}" style="${style}" itemtype="${ItemType}" value="${defaultAns}" correctans="${correctans}" script="${script}" error="${error}"${otherAttribute}${other} /><!-- $EndBlock textbox -->
<!-- $BeginBlock textarea --><textarea id="${id}" top="${top}" left="${left}" height="${height}" width="${width}" style="${style}" itemtype="${ItemType}" script="${script}" error="${error}"${otherAttribute}${other}><correctans>${correctans}</correctans><defaultans>${defaultAns}</defaultans></textarea><!-- $EndBlock textarea -->
<!-- $BeginBlock select --><select id="${id}" top="${top}" left="${left}" height="${height}" width="${width}" style="${style}" itemtype="${ItemType}" value="${defaultAns}" correctans="${correctans}" script="${script}" error="${error}"${otherAttribute}${other}>${optionSTR}</select><!-- $EndBlock select -->
<!-- $BeginBlock radio --><radio id="${id}" top="${top}" left="${left}" height="${height}" width="${width}" style="${style}" itemtype="${ItemType}" value="${defaultAns}" correctans="${correctans}" script="${script}" error="${error}"${otherAttribute}${other} /><!-- $EndBlock radio -->
<!-- $BeginBlock checkbox --><checkbox id="${id}" top="${top}" left="${left}" height="${height}" width="${width}" style="${style}" itemtype="${ItemType}" value="${defaultAns}" correctans="${correctans}" script="${script}" error="${error}"${otherAttribute}${other} /><!-- $EndBlock checkbox -->
<!-- $BeginBlock button --><button id="${id}" top="${top}" left="${left}" height="${height}" width="${width}" style="${style}" itemtype="${ItemType}" value="${defaultAns}" correctans="${correctans}" script="${script}" error="${error}"${otherAttribute}${other} /><!-- $EndBlock button -->
<!-- $BeginBlock tabhead --><tabhead id="${id}" top="${top}" left="${left}" height="${height}" width="${width}" style="${style}" itemtype="${ItemType}" value="${defaultAns}" correctans="${correctans}" script="${script}" error="${error}"${otherAttribute}${other} /><!-- $EndBlock tabhead -->
<!-- $BeginBlock img --><img id="${id}" top="${top}" left="${left}" height="${height}" width="${width}" style="${style}" itemtype="${ItemType}" value="${defaultAns}" correctans="${correctans}" script="${script}" error="${error}"${otherAttribute}${other} /><!-- $EndBlock img -->
<!-- $BeginBlock area --><area id="${id}" top="${top}" left="${left}" height="${height}" width="${width}" style="${style}" itemtype="${ItemType}" value="${defaultAns}" correctans="${correctans}" script="${script}" error="${error}"${otherAttribute}${other} /><!-- $EndBlock area -->
<!-- $BeginBlock script --><script id="${id}" itemtype="${ItemType}">${script}</script><!-- $EndBlock script -->
<!-- $BeginBlock stepBlock --><step id="${id}" top="${top}" left="${left}" height="${height}" width="${width}" style="${style}" itemtype="${ItemType}" value="${defaultAns}" correctans="${correctans}" script="${script}" error="${error}"${otherAttribute}${other}>
${stepHTML}
</step><!-- $EndBlock stepBlock -->');

INSERT INTO templates (filename, data) VALUES ('SimulationAuthoringScript.html',
'<!DOCTYPE html>
<html lang="en">
<head>
<!-- $Include sm__authoringHead.html -->
<title>Simulation: the screen</title>
</head>
<body class="screen">
<main class="page">
<h1>Simulation</h1>
<p class="muted">Drag a control or a screen to move it; drag its lower right corner to size it. Arrow keys move the focused control, with Shift they size it.</p>
<div class="sm sm-sim sm-authoring" data-sm-movable=".sm-sim-item, .sm-sim-step" data-sm-min="10">
<div class="sm-sim-screen" style="width:100%;height:520px"><!-- $BeginBlock Image -->
<img class="sm-sim-picture" src="file://${bgImgPath}${bgImg}" alt="Picture of the screen" draggable="false"><!-- $EndBlock Image -->
${StepsHTML}
</div>
</div>
</main>
<!-- $Include sm__authoringMove.html -->
</body>
</html>');

INSERT INTO templates (filename, data) VALUES ('simItemAuthoringScriptTemplate.html',
'<!-- $BeginBlock lable --><span id="${pageId}" class="sm-sim-item sm-sim-label" style="left:${left}px;top:${top}px;width:${width}px;height:${height}px;${style}">${defaultAns}</span><!-- $EndBlock lable -->
<!-- $BeginBlock label --><span id="${pageId}" class="sm-sim-item sm-sim-label" style="left:${left}px;top:${top}px;width:${width}px;height:${height}px;${style}">${defaultAns}</span><!-- $EndBlock label -->
<!-- $BeginBlock textbox --><span id="${pageId}" class="sm-sim-item sm-sim-text sm-sim-shape" style="left:${left}px;top:${top}px;width:${width}px;height:${height}px;${style}">${defaultAns}</span><!-- $EndBlock textbox -->
<!-- $BeginBlock textarea --><span id="${pageId}" class="sm-sim-item sm-sim-textarea sm-sim-shape" style="left:${left}px;top:${top}px;width:${width}px;height:${height}px;${style}">${defaultAns}</span><!-- $EndBlock textarea -->
<!-- $BeginBlock select --><span id="${pageId}" class="sm-sim-item sm-sim-select sm-sim-shape" style="left:${left}px;top:${top}px;width:${width}px;height:${height}px;${style}">List</span><!-- $EndBlock select -->
<!-- $BeginBlock radio --><span id="${pageId}" class="sm-sim-item sm-sim-shape sm-sim-shape-radio" style="left:${left}px;top:${top}px;width:${width}px;height:${height}px;${style}"></span><!-- $EndBlock radio -->
<!-- $BeginBlock checkbox --><span id="${pageId}" class="sm-sim-item sm-sim-shape sm-sim-shape-check" style="left:${left}px;top:${top}px;width:${width}px;height:${height}px;${style}"></span><!-- $EndBlock checkbox -->
<!-- $BeginBlock button --><span id="${pageId}" class="sm-sim-item sm-sim-button" style="left:${left}px;top:${top}px;width:${width}px;height:${height}px;${style}">${defaultAns}</span><!-- $EndBlock button -->
<!-- $BeginBlock tabhead --><span id="${pageId}" class="sm-sim-item sm-sim-tab" style="left:${left}px;top:${top}px;width:${width}px;height:${height}px;${style}">${defaultAns}</span><!-- $EndBlock tabhead -->
<!-- $BeginBlock img --><img id="${pageId}" class="sm-sim-item sm-sim-img" src="${imgSrc}" alt="${defaultAns}" draggable="false" style="left:${left}px;top:${top}px;width:${width}px;height:${height}px;${style}"><!-- $EndBlock img -->
<!-- $BeginBlock area --><span id="${pageId}" class="sm-sim-item sm-sim-shape sm-sim-shape-grid" style="left:${left}px;top:${top}px;width:${width}px;height:${height}px;${style}"></span><!-- $EndBlock area -->
<!-- $BeginBlock stepBlock --><div id="${pageId}" class="sm-sim-step sm-sim-shape-step" style="left:${left}px;top:${top}px;width:${width}px;height:${height}px;${style}"><!-- $BeginBlock StepImage -->
<img class="sm-sim-steppicture" src="${imgSrc}" alt="" draggable="false"><!-- $EndBlock StepImage -->
${stepHTML}
</div><!-- $EndBlock stepBlock -->');
