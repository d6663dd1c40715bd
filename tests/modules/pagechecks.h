#pragma once
// What a screen reader gets from the module pages, read in the page itself:
// a control named by aria-label must have a name that starts with the text
// it shows, and each list item must be an item of a list (or carry the role
// of an item of the widget it sits in). The page tests of the modules, the
// test window and the printed test paper share these checks.

#include <QString>

namespace pagechecks {

// A script giving one line per problem found in the modules of the page;
// empty when there is none.
inline QString accessibilityProblems()
{
    return QStringLiteral(
        "(function(){var bad=[];"
        "function each(sel,f){Array.prototype.forEach.call(document.querySelectorAll(sel),f);}"
        // The text the element shows: no hidden text, no template content.
        "function shown(el){var c=el.cloneNode(true);Array.prototype.forEach.call(c.querySelectorAll("
        "'.visually-hidden,[hidden],[aria-hidden=true],template,script,style'),function(e){e.remove();});"
        "return c.textContent.replace(/\\s+/g,' ').trim();}"
        "var widgets=/^(button|link|checkbox|radio|option|tab|treeitem|menuitem|switch|gridcell)$/;"
        "each('.sm [aria-label]',function(el){"
        "var role=el.getAttribute('role')||(el.tagName==='BUTTON'?'button':'');"
        "if(!widgets.test(role))return;var text=shown(el);if(!/[A-Za-z0-9]/.test(text))return;"
        "var name=el.getAttribute('aria-label').replace(/\\s+/g,' ').trim();"
        "if(name.toLowerCase().indexOf(text.toLowerCase())!==0)"
        "bad.push('the name \"'+name+'\" does not start with the text shown, \"'+text+'\"');});"
        "each('.sm li',function(li){var role=li.getAttribute('role')||'',p=li.parentElement,"
        "pr=p?(p.getAttribute('role')||''):'',tag=p?p.tagName:'';var ok;"
        "if(role===''||role==='listitem')ok=(tag==='UL'||tag==='OL'||pr==='list')&&(pr===''||pr==='list');"
        "else if(role==='treeitem')ok=pr==='tree'||pr==='group';"
        "else if(role==='option')ok=pr==='listbox'||pr==='group';"
        "else ok=true;"
        "if(!ok)bad.push('the item \"'+shown(li).slice(0,40)+'\" (role '+(role||'none')+') is in '+tag+' of role '+(pr||'none'));});"
        "return bad.join('\\n');})()");
}

} // namespace pagechecks
