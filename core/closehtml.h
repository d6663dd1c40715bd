#pragma once
// Package text (question, option and explanation texts, notes, names) is put
// into the program's pages as HTML, and whatever markup it leaves open there
// would take the program's following markup into itself: an unclosed form
// makes the program's buttons its own, an unclosed comment, script or
// attribute swallows them, an unclosed label, link, select or table holds
// them, and a stray end tag closes one of the program's elements.
//
// closeContentHTML() gives a piece of such HTML closed where it ends. One
// pass reads it as the browser's parser does: the tokenizer's states (tags,
// attribute values, comments, declarations, CDATA in SVG and MathML, the text
// of script, style, textarea, title and the other raw-text elements up to
// their end tag) and, for the piece's own elements, what the tree builder does
// with them (implied end tags, scopes, tables and their foster parenting,
// select, the form element pointer, the formatting elements it reopens,
// foreign content, templates). Then:
// - an end tag that would close nothing the piece opened is dropped, and so
//   is a tag the browser would ignore there or apply to the document (html,
//   head, body, frameset, frame; table parts outside a table of the piece);
// - form tags are dropped: the browser keeps a form as the form of all later
//   fields even after its element is closed, until a form end tag, and
//   inside one of the page's own forms it ignores the piece's form and takes
//   the piece's end tag as the end of the page's form;
// - at the end, whatever is open is closed: a tag or attribute value, a
//   comment or declaration, a raw-text element, then the open elements,
//   innermost first, and the formatting elements the browser would open
//   again around the markup that follows;
// - a trailing "<" or "</" becomes text, and <plaintext> (which would turn
//   all the page after it into text) becomes a <pre> of its text.
// Text is left as it is, and a piece that is already balanced comes back
// unchanged. A piece whose structure would cost more than a linear amount of
// work to follow comes back as plain text instead.
//
// The piece is meant for a place where the page takes flow content (the
// content of a div, td, li or span). A name shown in an option, a title or an
// attribute value is escaped as text instead (escapeUserText).

#include <QString>

QString closeContentHTML(const QString &html);
