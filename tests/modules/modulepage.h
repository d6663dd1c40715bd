#pragma once
// The module pages in the real browser control: a window of its own holding
// the control, a question page laid out as the test window lays its page
// out, and the user's pointer and key input through the page's own handlers.

#include "core/clsoptions.h"
#include "modules/clssminterface.h"
#include "modulefixture.h"
#include "render/clssmtemplates.h"
#include "render/wb.h"

#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

// Waits of the page: the first page of a run starts the engine.
inline constexpr int kLong = 20000;

class ModulePageFixture
{
protected:
    ModuleWorld world;
    QWidget *m_window = nullptr;
    wb *m_control = nullptr;

    bool setUpWorld()
    {
        if (!world.setUp())
            return false;
        wb::setWaitTimeout(kLong);
        return true;
    }
    void tearDownWorld() { world.tearDown(); }

    // A shown window whose control fills it; false when the control never
    // comes up.
    bool openWindow()
    {
        m_window = new QWidget;
        m_window->resize(900, 700);
        auto *layout = new QVBoxLayout(m_window);
        layout->setContentsMargins(0, 0, 0, 0);
        m_control = new wb(m_window);
        layout->addWidget(m_control);
        m_window->show();
        return QTest::qWaitForWindowExposed(m_window) && m_control->documentLoaded();
    }
    void closeWindow()
    {
        delete m_window;
        m_window = nullptr;
        m_control = nullptr;
    }

    // The module of xml with the stored answer, in a question page: the common
    // script, then the module. False when it does not come up ready.
    bool show(clsSMInterface &sm, const QString &xml, const QString &answer, bool review)
    {
        sm.parseModuleType(xml);
        if (!sm.parseXML(xml, answer))
            return false;
        m_control->setdocument(page(gclsSMtemplates().getJS() + sm.createHTML(review)));
        return m_control->eval(QStringLiteral("document.querySelectorAll('.sm[data-sm-ready]').length")).toInt() == 1;
    }
    static QString page(const QString &body)
    {
        return QStringLiteral("<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>Question</title>"
                              "<link rel=\"stylesheet\" href=\"file://%1style.css\"></head><body class=\"screen\">"
                              "<main class=\"page\"><h1>Question 1</h1>%2</main></body></html>")
            .arg(gclsOptions().Theme_path, body);
    }
    QString js(const QString &expression) { return m_control->eval(expression).toString(); }
};

// A drag through the page's own pointer handlers: press on the centre of one
// element, move in steps, release over the centre of another (or over the
// page's top left corner). fromPoint and toPoint are statements that may
// move the press (x0, y0; r is the pressed element's box) or the release
// (x1, y1; t is the other element's box).
inline QString dragScript(const QString &from, const QString &to, const QString &fromPoint = QString(),
                          const QString &toPoint = QString())
{
    return QStringLiteral(
               "(function(){var a=document.querySelector(%1),b=%2?document.querySelector(%2):null;"
               "var r=a.getBoundingClientRect(),x0=r.left+r.width/2,y0=r.top+r.height/2,x1=2,y1=2;%3"
               "if(b){var t=b.getBoundingClientRect();x1=t.left+t.width/2;y1=t.top+t.height/2;}%4"
               "function ev(type,target,x,y){target.dispatchEvent(new PointerEvent(type,{bubbles:true,cancelable:true,"
               "pointerId:7,isPrimary:true,pointerType:'mouse',button:type==='pointermove'?-1:0,"
               "buttons:type==='pointerup'?0:1,clientX:x,clientY:y}));}"
               "ev('pointerdown',a,x0,y0);for(var i=1;i<=6;i++)ev('pointermove',document,x0+(x1-x0)*i/6,y0+(y1-y0)*i/6);"
               "ev('pointerup',document,x1,y1);return true;})()")
        .arg(wbjs::string(from), to.isEmpty() ? QStringLiteral("null") : wbjs::string(to), fromPoint, toPoint);
}

// A key pressed on an element, with a modifier held ("shiftKey", "altKey")
// or none; the script gives whether the page took the key.
inline QString keyScript(const QString &selector, const QString &key, const QString &modifier = QString())
{
    return QStringLiteral("(function(){var a=document.querySelector(%1);a.focus();var e=new KeyboardEvent('keydown',"
                          "{key:%2,bubbles:true,cancelable:true%3});a.dispatchEvent(e);return e.defaultPrevented;})()")
        .arg(wbjs::string(selector), wbjs::string(key),
             modifier.isEmpty() ? QString() : QLatin1Char(',') + modifier + QStringLiteral(":true"));
}
