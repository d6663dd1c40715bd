-- Choose and reorder: the page (the answer list ListUserCorrect0 beside the list of
-- options; review shows the answer marked beside the correct list), the answer XML, and
-- the authoring templates.

INSERT INTO templates (filename, data) VALUES ('chooseAndReorder.html',
'<link rel="stylesheet" href="file://${themePath}modules.css">
<div class="sm sm-choose<!-- $BeginBlock reviewMode --> sm-review<!-- $EndBlock reviewMode -->" data-sm="choose" data-check-seq="${checkSeq}" style="--sm-list-width:${maxwidth}px">
<!-- $BeginBlock testMode --><p class="sm-help">With the keyboard: the arrow keys pick an option and Enter moves it to the other list.<span class="sm-help-order"> Alt with the up or down arrow moves it within your answer.</span><span class="sm-help-anyorder"> The order does not count here, so this page has no &#9650; and &#9660; buttons.</span></p><!-- $EndBlock testMode -->
<div class="sm-choose-lists">
<!-- $BeginBlock testMode --><div class="sm-choose-col">
<h2 class="sm-list-head" id="SMUserHead${seqNo}">${headingListCorrect}</h2>
<ol class="sm-list sm-list-user" id="ListUserCorrect${seqNo}" role="listbox" aria-labelledby="SMUserHead${seqNo}"><!-- $BeginBlock optionListUserCorrect --><li class="sm-option" role="option" data-id="${optionId}" data-correct="${optionIsCorrect}" data-seq="${optionSeqNo}">${optionText}</li><!-- $EndBlock optionListUserCorrect --></ol>
</div>
<div class="sm-choose-move"><button type="button" data-act="add"${noMove}>&#9664; Add</button><button type="button" data-act="remove"${noMove}>Remove &#9654;</button>
<span class="sm-sort-buttons"><button type="button" data-act="up"${noSort}>&#9650; Up</button><button type="button" data-act="down"${noSort}>&#9660; Down</button></span></div>
<div class="sm-choose-col">
<h2 class="sm-list-head" id="SMAllHead${seqNo}">${headingListAll}</h2>
<ul class="sm-list sm-list-all" id="ListUserAll${seqNo}" role="listbox" aria-labelledby="SMAllHead${seqNo}"><!-- $BeginBlock optionListUserAll --><li class="sm-option" role="option" data-id="${optionId}" data-correct="${optionIsCorrect}" data-seq="${optionSeqNo}">${optionText}</li><!-- $EndBlock optionListUserAll --></ul>
</div><!-- $EndBlock testMode -->
<!-- $BeginBlock reviewMode --><div class="sm-choose-col">
<h2 class="sm-list-head">Your answer</h2>
<ol class="sm-list sm-list-user" id="ListUserCorrect${seqNo}"><!-- $BeginBlock optionListUserCorrect --><li class="sm-option" data-id="${optionId}" data-correct="${optionIsCorrect}" data-seq="${optionSeqNo}">${optionText}</li><!-- $EndBlock optionListUserCorrect --></ol>
</div>
<div class="sm-choose-col">
<h2 class="sm-list-head">Correct answer</h2>
<ol class="sm-list sm-list-correct"><!-- $BeginBlock optionListCorrect --><li class="sm-option" data-id="${optionId}" data-correct="${optionIsCorrect}" data-seq="${optionSeqNo}">${optionText}</li><!-- $EndBlock optionListCorrect --></ol>
<p class="sm-rest">Not part of the answer: <!-- $BeginBlock optionListCorrectAll --><span class="sm-rest-item">${optionText}</span><!-- $EndBlock optionListCorrectAll --></p>
</div><!-- $EndBlock reviewMode -->
</div>
<p class="sm-note">${choosenotes}</p>
<!-- $BeginBlock reviewMode --><p class="sm-summary"></p><!-- $EndBlock reviewMode -->
<p class="sm-status visually-hidden" aria-live="polite"></p>
</div>');

INSERT INTO templates (filename, data) VALUES ('chooseAndReorderUserAnsXML.html',
'<SMANS><list useranscorrect="${listItemUserCorrect}" useransincorrect="${listItemUserInCorrect}" /></SMANS>');

INSERT INTO templates (filename, data) VALUES ('chooseAndReorderXML.html',
'<SMXML type="6"><list headingcorrect="${headingListCorrect}" headingall="${headingListAll}" allowsort="${allowSort}">${listAllString}</list></SMXML>');

INSERT INTO templates (filename, data) VALUES ('chooseAndReorderAuthoringScript.html',
'<!DOCTYPE html>
<html lang="en">
<head>
<!-- $Include sm__authoringHead.html -->
<title>Choose and reorder: options</title>
</head>
<body class="screen">
<main class="page">
<h1>Choose and reorder</h1>
<p><label for="headingCorrect">Heading of the answer list</label><br><input type="text" id="headingCorrect" value="${headingListCorrect}"></p>
<p><label for="headingInCorrect">Heading of the list of options</label><br><input type="text" id="headingInCorrect" value="${headingListAll}"></p>
<p id="listAllLabel">Options, one a line; a correct option starts with *, the correct ones in their right order:</p>
<pre id="listAll" class="card" contenteditable="true" role="textbox" aria-multiline="true" aria-labelledby="listAllLabel">${listAllString}</pre>
<p><label><input type="checkbox" id="allowSort"${isAllowSort}> The order of the chosen options counts</label></p>
</main>
</body>
</html>');

