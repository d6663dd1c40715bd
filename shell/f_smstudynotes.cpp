#include "shell/f_smstudynotes.h"

#include "render/wb.h"

f_SMStudyNotes::f_SMStudyNotes(main_mdi *owner) : PageDialog(QStringLiteral("f_SMStudyNotes"), 9000, 6855, owner)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The user sizes it; the page scrolls inside.
    fitToPage = false;
}

void f_SMStudyNotes::setTitle(const QString &title)
{
    setWindowTitle(title);
}

void f_SMStudyNotes::setHTML(const QString &html)
{
    if (!html.isEmpty())
        HTML = html;
    if (wb1)
        wb1->setdocument(HTML);
}

void f_SMStudyNotes::wb1_Click(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj)
{
    // Its own Close button only: a note's page starts nothing behind it.
    Q_UNUSED(objWithFunc)
    Q_UNUSED(srcObj)
    if (funcName == QLatin1String("close"))
        unloadMe();
}

QString f_SMStudyNotes::buildPage()
{
    return HTML;
}
