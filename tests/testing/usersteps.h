#pragma once
// The user's steps on a question's page, with the real mouse and keys, for
// the tests that answer interactive questions through the test window:
//   type:<box>=<text>     clicks into the box and types the text
//   clear:<box>           clicks into the box and deletes what it holds
//   click:<element>       clicks the element
//   clickat:<element>@x,y clicks that point of the element's inside
//   drag:<from> => <to>   drags one element onto another
//   key:<element>=<key>   presses Return, Delete, Down or Up with the element focused

#include "render/wb.h"
#include "render/wbelement.h"
#include "tests/common/wbwindow.h"

#include <QHash>
#include <QTest>

namespace usersteps {

// What the page shows as placed, in the test and in review alike, one
// expression per kind of question.
inline QString placedOnPage(const QString &kind)
{
    if (kind == QLatin1String("fillintheblank"))
        return QStringLiteral("Array.prototype.map.call(document.querySelectorAll('.sm-fill-text:not(.sm-fill-correct)"
                              " input.sm-blank'),function(i){return i.value;}).join(',')");
    if (kind == QLatin1String("dragndrop"))
        return QStringLiteral("Array.prototype.map.call(document.querySelectorAll('#SM0 .sm-holder'),"
                              "function(h){return h.getAttribute('userans')||'';}).join(',')");
    if (kind == QLatin1String("choose"))
        return QStringLiteral("Array.prototype.map.call(document.querySelectorAll('ol.sm-list-user .sm-option'),"
                              "function(o){return o.getAttribute('data-id');}).join(',')");
    if (kind == QLatin1String("hotspot"))
        return QStringLiteral("(function(){var t=document.getElementById('target0'),a=document.querySelector('.sm-hs-area');"
                              "if(!t||t.style.display==='none')return 'none';function n(e,k){return parseFloat(e.style[k])||0;}"
                              "var x=n(t,'left'),y=n(t,'top'),l=n(a,'left'),u=n(a,'top');"
                              "return x>=l&&x<=l+n(a,'width')&&y>=u&&y<=u+n(a,'height')?'inside':'outside';})()");
    if (kind == QLatin1String("simulation"))
        // radio buttons|boxes, then the lists' choices and the grids' cells where the screen has them
        return QStringLiteral("(function(){var s=document.querySelector('.sm-sim-screen:not(.sm-sim-copy)');"
                              "function m(q,f){return Array.prototype.map.call(s.querySelectorAll(q),f);}"
                              "var t=m('[data-node=radio]',function(r){return r.checked?'1':'0';}).join('')+'|'+"
                              "m('[data-node=textbox]',function(b){return b.value;}).join(',');"
                              "var l=m('select[data-node=select]',function(x){return x.value;});if(l.length)t+='|'+l.join(',');"
                              "var c=m('[data-node=area] [role=checkbox]',function(x){return x.getAttribute('aria-checked')"
                              "==='true'?'1':'0';});if(c.length)t+='|'+c.join('');return t;})()");
    // tree view: each category of the user's tree with what lies under it
    return QStringLiteral("Array.prototype.filter.call(document.querySelectorAll(\".sm-tree-main .sm-tree-root:not("
                          "[data-tree='2']) li.sm-node\"),function(n){return n.querySelector(':scope>.sm-node-options"
                          " .sm-placed');}).map(function(n){return n.querySelector('.sm-node-label').textContent+':'+"
                          "Array.prototype.map.call(n.querySelectorAll(':scope>.sm-node-options .sm-placed-text'),"
                          "function(t){return t.textContent;}).join('+');}).join('|')");
}

// The user's row of a tree-view node (by its id or handle), to drop on, and
// an option of the pool.
inline QString category(const QString &node)
{
    return QStringLiteral(".sm-tree-root:not([data-tree='2']) li[data-node='%1'] > .sm-node-row").arg(node);
}
inline QString category(int node)
{
    return category(QString::number(node));
}
inline QString poolOption(int id)
{
    return QStringLiteral(".sm-tree-pool [data-id='%1']").arg(id);
}

inline QString js(wb *page, const QString &expression)
{
    return page->eval(expression).toString();
}

// Typed into a box with the keyboard, after a click into it.
inline void typeInto(wb *page, const QString &selector, const QString &text)
{
    QVERIFY(fixture::clickOn(page, selector));
    QTRY_COMPARE(js(page, QStringLiteral("document.activeElement.id")), selector.mid(1));
    QTest::keyClicks(page->browser()->focusProxy(), text);
    QTRY_COMPARE(js(page, QStringLiteral("document.querySelector(%1).value").arg(wbjs::string(selector))), text);
}

inline void act(wb *page, const QString &step)
{
    const QString verb = step.section(u':', 0, 0);
    const QString what = step.section(u':', 1);
    if (verb == QLatin1String("type")) {
        typeInto(page, what.section(u'=', 0, 0), what.section(u'=', 1));
    } else if (verb == QLatin1String("clear")) {
        QVERIFY(fixture::clickOn(page, what));
        QTest::keyClick(page->browser()->focusProxy(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(page->browser()->focusProxy(), Qt::Key_Backspace);
        QTRY_COMPARE(js(page, QStringLiteral("document.querySelector(%1).value").arg(wbjs::string(what))), QString());
    } else if (verb == QLatin1String("click")) {
        QVERIFY(fixture::clickOn(page, what));
    } else if (verb == QLatin1String("clickat")) {
        const QString element = what.section(u'@', 0, 0);
        const QStringList xy = what.section(u'@', 1).split(u',');
        QVERIFY(fixture::waitPainted(page));
        QVERIFY(!fixture::centreOf(page, element).isNull());
        const QVariantList corner = page->eval(QStringLiteral("(function(e){var r=e.getBoundingClientRect();"
                                                              "return [r.left+e.clientLeft,r.top+e.clientTop];})("
                                                              "document.querySelector(%1))")
                                                   .arg(wbjs::string(element)))
                                        .toList();
        QCOMPARE(corner.size(), 2);
        const QPoint at(qRound(corner[0].toDouble()) + xy.value(0).toInt(),
                        qRound(corner[1].toDouble()) + xy.value(1).toInt());
        QTest::mouseClick(page->browser()->focusProxy(), Qt::LeftButton, Qt::NoModifier, at);
    } else if (verb == QLatin1String("drag")) {
        QVERIFY(fixture::dragOn(page, what.section(QStringLiteral(" => "), 0, 0),
                                what.section(QStringLiteral(" => "), 1)));
    } else if (verb == QLatin1String("key")) {
        static const QHash<QString, Qt::Key> keys = {{QStringLiteral("Return"), Qt::Key_Return},
                                                     {QStringLiteral("Delete"), Qt::Key_Delete},
                                                     {QStringLiteral("Down"), Qt::Key_Down},
                                                     {QStringLiteral("Up"), Qt::Key_Up}};
        const auto key = keys.constFind(what.section(u'=', -1));
        QVERIFY2(key != keys.constEnd(), qPrintable(step));
        QVERIFY(fixture::keyOn(page, what.section(u'=', 0, -2), *key));
    } else {
        QFAIL(qPrintable(QStringLiteral("no such step: ") + step));
    }
}

} // namespace usersteps
