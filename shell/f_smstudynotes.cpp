#include "shell/f_smstudynotes.h"

#include "render/wb.h"

f_SMStudyNotes::f_SMStudyNotes(main_mdi *owner) : PageDialog(QStringLiteral("f_SMStudyNotes"), 10500, 8400, owner)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

void f_SMStudyNotes::setTitle(const QString &title)
{
    setWindowTitle(title);
}

void f_SMStudyNotes::setHTML(const QString &html)
{
    if (html.isEmpty())
        return;
    HTML = html;
    if (wb1)
        wb1->setdocument(HTML);
}

QString f_SMStudyNotes::buildPage()
{
    return HTML;
}
