-- Fill in the blank: the page (test and review forms), one input box per blank, the
-- answer XML, and the authoring templates. Values that carry package or user text
-- arrive escaped.

INSERT INTO templates (filename, data) VALUES ('fillInTheBlank.html',
'<link rel="stylesheet" href="file://${themePath}modules.css">
<div class="sm sm-fill<!-- $BeginBlock reviewMode --> sm-review<!-- $EndBlock reviewMode -->" data-sm="fillintheblank">
<!-- $BeginBlock reviewMode --><h2 class="sm-caption">Your answer</h2><!-- $EndBlock reviewMode -->
<div class="sm-fill-text">${userAnsString}</div>
<!-- $BeginBlock testMode --><p class="sm-note">${fillnotes}</p><!-- $EndBlock testMode -->
<!-- $BeginBlock reviewMode --><p class="sm-summary"></p>
<h2 class="sm-caption">Correct answer</h2>
<div class="sm-fill-text sm-fill-correct">${correctAnsString}</div><!-- $EndBlock reviewMode -->
</div>');

INSERT INTO templates (filename, data) VALUES ('FillInTheBlankItemTemplate.html',
'<span class="sm-blank-wrap" data-result="${isCorrect}"><input type="text" class="sm-blank" id="blankbox${blankboxno}${idSuffix}" CorrectAns="${filtext}" value="${userAns}" size="${size}" data-match="${matchType}" aria-label="Blank ${blankNumber}" autocomplete="off" spellcheck="false"${readonly}></span>');

INSERT INTO templates (filename, data) VALUES ('fillInTheBlankUserAnsXML.html',
'<SMANS><!-- $BeginBlock ansblock --><blank id="${id}" userans="${userAns}" /><!-- $EndBlock ansblock --></SMANS>');

INSERT INTO templates (filename, data) VALUES ('fillInTheBlankXML.html',
'<SMXML type="9"><text matchtype="${matchType}">${fillInTheBLankStr}</text></SMXML>');

INSERT INTO templates (filename, data) VALUES ('fillInTheBlankAuthoringScript.html',
'<!DOCTYPE html>
<html lang="en">
<head>
<!-- $Include sm__authoringHead.html -->
<title>Fill in the blank: question text</title>
</head>
<body class="screen">
<main class="page">
<h1>Fill in the blank</h1>
<p class="muted">Write the question below. Put each blank as %{ followed by its answer and }%, for example: The default gateway is %{192.168.1.1}%.</p>
<p class="muted">Matching of the answers: <span id="matchType">${matchType}</span> (0 exact, 1 ignoring letter case, 2 ignoring blanks and punctuation too).</p>
<div id="fillStr" class="card" contenteditable="true" role="textbox" aria-multiline="true" aria-label="Question text">${fillInTheBLankStr}</div>
</main>
</body>
</html>');

