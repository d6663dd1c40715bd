-- Tree view: the page (the correct tree first, hidden in a test; then the user's tree,
-- whose element NodeID plus a node id, prefixed as package ids are (nodeElement), holds
-- the options placed under that node, each with its option id in the attribute Key;
-- then the options to place), the answer XML, and the authoring templates. The blocks
-- nest: a node's opening markup, its options, then the closing of the nodes it ends.

INSERT INTO templates (filename, data) VALUES ('TreeView.html',
'<link rel="stylesheet" href="file://${themePath}modules.css">
<div class="sm sm-tree<!-- $BeginBlock reviewMode --> sm-review<!-- $EndBlock reviewMode -->" data-sm="treeview" data-no-sort="${noSort}" data-no-move="${noMove}">
<!-- $BeginBlock testMode --><p class="sm-help">Drag each option onto the category it belongs to (an option can go under more than one), or click the option and then the category. To take a placed option off, press its &#215; or drag it back to the options. With the keyboard: Enter on an option picks it, Enter on a category puts it there, Delete takes a placed option off.</p><!-- $EndBlock testMode -->
<div class="sm-tree-lists">
<div class="sm-tree-col sm-tree-main">
<h2 class="sm-list-head" id="SMTreeHead${seqNo}">${headingListCorrect}</h2>
<!-- $BeginBlock TreeBlock --><ul class="sm-tree-root" data-tree="${treeType}" role="tree" aria-labelledby="SMTreeHead${seqNo}"><!-- $BeginBlock NodeBlockStart -->
<li class="sm-node" role="treeitem" aria-expanded="true" data-node="${nodeID}" data-level="${level}" style="display:${display}"><div class="sm-node-row"><span class="sm-node-label">${NodeItem}</span></div><ul class="sm-node-options" id="${nodeElement}" cans="${correctAns}"><!-- $BeginBlock NodeOptionBlock --><li class="sm-placed" Key="${key}" data-id="${AnsID}"><span class="sm-placed-text">${ansText}</span></li><!-- $EndBlock NodeOptionBlock --></ul><ul class="sm-node-children" role="group"><!-- $BeginBlock NodeBlockEnd --></ul></li><!-- $EndBlock NodeBlockEnd --><!-- $EndBlock NodeBlockStart -->
</ul><!-- $EndBlock TreeBlock -->
</div>
<div class="sm-tree-col sm-tree-poolcol">
<h2 class="sm-list-head" id="SMPoolHead${seqNo}">${headingListAll}</h2>
<ul class="sm-tree-pool" role="listbox" aria-labelledby="SMPoolHead${seqNo}"><!-- $BeginBlock optionListAll --><li class="sm-option" role="option" data-id="${optionId}">${optionText}</li><!-- $EndBlock optionListAll --></ul>
</div>
</div>
<!-- $BeginBlock reviewMode --><p class="sm-summary"></p><!-- $EndBlock reviewMode -->
<p class="sm-status visually-hidden" aria-live="polite"></p>
</div>');

INSERT INTO templates (filename, data) VALUES ('TreeViewUserAnsXML.html',
'<SMANS><!-- $BeginBlock userAnsBlock --><node id="${id}" uans="${uAns}" /><!-- $EndBlock userAnsBlock --></SMANS>');

INSERT INTO templates (filename, data) VALUES ('TreeViewXML.html',
'<SMXML type="7"><tree headingcorrect="${headingListCorrect}" headingall="${headingListAll}" allowsort="${allowSort}" allowmulti="${allowMulti}">${listAllString}</tree></SMXML>');

INSERT INTO templates (filename, data) VALUES ('treeViewAuthoringScript.html',
'<!DOCTYPE html>
<html lang="en">
<head>
<!-- $Include sm__authoringHead.html -->
<title>Tree view: the tree</title>
</head>
<body class="screen">
<main class="page">
<h1>Tree view</h1>
<p><label for="headingCorrect">Heading of the tree</label><br><input type="text" id="headingCorrect" value="${headingListCorrect}"></p>
<p><label for="headingInCorrect">Heading of the options</label><br><input type="text" id="headingInCorrect" value="${headingListAll}"></p>
<p><label for="listCorrect">The tree, one line each: a category after one # for each level (#Fruit, ##Citrus); an option in brackets after the # of the category it belongs to (##[Apple]); an option that belongs nowhere in brackets alone ([Stone]).</label><br>
<textarea id="listCorrect" class="sm-authoring-text" rows="12" cols="60" spellcheck="false">${listAllString}</textarea></p>
<p><label><input type="checkbox" id="allowSort"${isAllowSort}> The options under a category may be put in order</label></p>
<p><label><input type="checkbox" id="allowMulti"${isAllowMulti}> An option may be placed under several categories</label></p>
</main>
</body>
</html>');
