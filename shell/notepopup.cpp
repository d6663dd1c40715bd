/*
 * Fills the study-note template with one note's title and text and shows it in a modal window.
 */
#include "shell/notepopup.h"

#include "content/notemarkup.h"
#include "core/contenthtml.h"
#include "core/utility.h"
#include "platform/dao/dao.h"
#include "render/clstemplate.h"
#include "shell/f_smstudynotes.h"

void showNotePopup(main_mdi *owner, qint32 factId)
{
    dao::RecordsetPtr row;
    const QString html = getFactWithSMText(factId, row);
    QString title;
    // Without a current record the title stays empty, and the window still opens.
    if (row && row->AbsolutePosition() >= 0)
        title = valueText(row->Fields(QStringLiteral("fact")));
    clsTemplate page;
    page.ReadTemplateFromFile(QStringLiteral("studyNoteWindow.html"));
    page.setFont();
    page.SetVariable(QStringLiteral("factTitle"), sanitizeContentHTML(title));
    page.SetVariable(QStringLiteral("noteHTML"), html);
    auto *window = new f_SMStudyNotes(owner);
    window->setTitle(title);
    window->HTML = page.GenerateOutputToString();
    // showModal() also disposes of the window, so it must not be used afterwards.
    PageDialog::showModal(window);
}
