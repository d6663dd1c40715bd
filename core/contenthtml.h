#pragma once
// Package text (question, option and explanation texts, notes and their
// titles, case studies, slides, study-guide and module texts) is HTML to
// show, never program code. Before it enters a page it passes through
// sanitizeContentHTML(): the piece is read as the browser's parser reads it
// (the tokenizer's states and, for the piece's own elements, what the tree
// builder does with them: implied end tags, scopes, tables, foreign content,
// templates, raw text), and the page's text is written anew from what an
// allow-list keeps:
// - elements for exam content (text, headings, paragraphs, lists, tables,
//   pictures, line breaks, pre/code, sub/sup, span/div, links); any other
//   tag goes and its text stays, except for elements whose content the page
//   would not show (script, style, template, select, SVG, MathML, ...);
// - a few plain attributes; addresses only of the kinds the element may use,
//   read as the browser reads them (character references, tabs in the
//   scheme): links to web and mail addresses and to a place the piece holds,
//   never one the browser would resolve against the page's own address (a
//   link whose address goes is its text alone, no link element);
//   web, package-file, data and relative pictures; no event attribute, no
//   target, for, form, accesskey, tabindex or the like;
// - only the classes exam content uses (listed in one place), so that no
//   rule of the program's own styles a package element;
// - style declarations that keep an element in its own box;
// - id and name values prefixed, so that none equals one of the program's
//   (links to them within the piece follow);
// - the expansion's markup (note references, show-me references, resource
//   references, the study guide's question and objective references, the
//   mark where a module goes, a case study's tab and section captions), in
//   the one form the expansion finds.
// Attribute values are quoted and escaped anew, text keeps its character
// references, comments go. Then what is open is closed where the piece ends
// (a second pass of the same reader), so the piece cannot take the
// program's following markup into itself. The cost is linear: a piece whose
// structure would cost more, or that nests or holds more elements than any
// exam content does, comes back as its text alone (its words, no markup).
//
// The piece is meant for a place where the page takes flow content (the
// content of a div, td, li or span). A name shown in an option, a title or an
// attribute value is escaped as text instead (escapeUserText).

#include <QString>

QString sanitizeContentHTML(const QString &html);

// A package's id or name as a page carries it: package ids and names live
// apart from the program's, so none can equal one of the program's own and
// take the place of a program element. The sanitizer writes every id and
// name of package text so; the interactive questions their items' too.
QString contentId(const QString &value);

// The declarations of a package's style value that the allow-list keeps
// (those that keep an element in its own box), written anew.
QString sanitizeContentStyle(const QString &style);

// The text a page would show of the piece, as plain text (no markup,
// character references read, blanks collapsed): for excerpts, which the
// caller escapes.
QString contentPlainText(const QString &html);
