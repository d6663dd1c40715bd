/*
 * Turns a key reported by a page into the name of a menu item. shortcutCommand first leaves typing
 * in a text field alone, then has matchKey pick a row from the table, and last asks the caller's
 * available function about the row's menu and item. The other two functions sort items by what
 * they act on, so that a caller can hold back a command while another window stands over the
 * screen.
 */
#include "shell/keytable.h"

#include "core/utility.h"

const QList<KeyRow> &keyTable()
{
    using M = KeyRow::Modifier;
    // Built on the first call and kept for the whole run, since matchKey hands out pointers to its
    // rows. For a code used more than once, the rows with a modifier must stand before the one
    // without, which matches whatever is held.
    static const QList<KeyRow> table = {
        {M::Ctrl, 79, QStringLiteral("m_file"), QStringLiteral("m_selectpaper")},
        {M::Ctrl, 115, QStringLiteral("m_file"), QStringLiteral("m_close")},
        {M::Ctrl, 88, QStringLiteral("m_file"), QStringLiteral("m_exit")},
        {M::Ctrl, 71, QStringLiteral("m_test"), QStringLiteral("m_diagnostictest")},
        {M::Ctrl, 84, QStringLiteral("m_test"), QStringLiteral("m_ramdomtest")},
        {M::Shift, 112, QStringLiteral("m_test"), QStringLiteral("m_testa")},
        {M::Shift, 113, QStringLiteral("m_test"), QStringLiteral("m_testb")},
        {M::Shift, 114, QStringLiteral("m_test"), QStringLiteral("m_testc")},
        {M::Shift, 115, QStringLiteral("m_test"), QStringLiteral("m_testd")},
        {M::Shift, 116, QStringLiteral("m_test"), QStringLiteral("m_teste")},
        {M::Shift, 117, QStringLiteral("m_test"), QStringLiteral("m_testf")},
        {M::Shift, 118, QStringLiteral("m_test"), QStringLiteral("m_testg")},
        {M::Shift, 119, QStringLiteral("m_test"), QStringLiteral("m_testh")},
        {M::Ctrl, 73, QStringLiteral("m_test"), QStringLiteral("m_finaltest")},
        {M::Shift, 120, QStringLiteral("m_test"), QStringLiteral("m_cat")},
        {M::Ctrl, 90, QStringLiteral("m_test"), QStringLiteral("m_quiz")},
        {M::Ctrl, 118, QStringLiteral("m_notes"), QStringLiteral("m_studynotes")},
        {M::Ctrl, 119, QStringLiteral("m_notes"), QStringLiteral("m_notesobjectives")},
        {M::Ctrl, 120, QStringLiteral("m_notes"), QStringLiteral("m_notesall")},
        {M::Ctrl, 122, QStringLiteral("m_notes"), QStringLiteral("m_flashcard")},
        {M::Ctrl, 123, QStringLiteral("m_notes"), QStringLiteral("m_articles")},
        {M::Ctrl, 81, QStringLiteral("m_notes"), QStringLiteral("m_questions")},
        {M::None, 115, QStringLiteral("m_page"), QStringLiteral("m_first")},
        {M::None, 117, QStringLiteral("m_page"), QStringLiteral("m_previous")},
        {M::None, 118, QStringLiteral("m_page"), QStringLiteral("m_next")},
        {M::None, 119, QStringLiteral("m_page"), QStringLiteral("m_last")},
        {M::None, 122, QStringLiteral("m_page"), QStringLiteral("m_exhibit")},
        {M::None, 113, QStringLiteral("m_page"), QStringLiteral("m_pause")},
        {M::Ctrl, 77, QStringLiteral("m_page"), QStringLiteral("m_mycomment")},
        {M::None, 114, QStringLiteral("m_page"), QStringLiteral("m_learnnow")},
        {M::None, 123, QStringLiteral("m_page"), QStringLiteral("m_result")},
        {M::None, 120, QStringLiteral("m_page"), QStringLiteral("m_itemreview")},
        // The keys the menu shows beside Help > Contents and Print work as
        // the others do (after Shift+F1, which stays Test A's).
        {M::None, 112, QStringLiteral("m_help"), QStringLiteral("m_contents")},
        {M::Ctrl, 80, QStringLiteral("m_file"), QStringLiteral("m_printersetup")},
    };
    return table;
}

const KeyRow *matchKey(qint32 keycode, bool ctrlHeld, bool shiftHeld)
{
    // For code 115, Ctrl gives m_close, Shift gives m_testd and no modifier gives m_first. With
    // both held m_close wins, as its row comes first. Ctrl with 113 passes over the Shift row and
    // reaches m_pause.
    for (const KeyRow &row : keyTable()) {
        if (row.code != keycode)
            continue;
        if (row.modifier == KeyRow::Ctrl && !ctrlHeld)
            continue;
        if (row.modifier == KeyRow::Shift && !shiftHeld)
            continue;
        return &row;
    }
    return nullptr;
}

QString shortcutCommand(qint32 keycode, Qt::KeyboardModifiers modifiers, const PageElement &srcObj,
                        const std::function<bool(const QString &name)> &available)
{
    // The lowest code in the table is 71, so this test covers every row while the user types.
    if (keycode >= 30 && srcObj.takesTyping() && !PageElement::commandKeyInField(keycode, modifiers))
        return QString();
    const KeyRow *row =
        matchKey(keycode, modifiers.testFlag(Qt::ControlModifier), modifiers.testFlag(Qt::ShiftModifier));
    // An empty available function counts as nothing being available.
    if (!row || !available || !available(row->menu) || !available(row->item))
        return QString();
    return row->item;
}

bool runsOverHeldScreen(const QString &item)
{
    return item == QLatin1String("m_mycomment") || item == QLatin1String("m_contents")
        || item == QLatin1String("m_printersetup");
}

bool actsOnItem(const QString &item)
{
    // Named on its own because its row belongs to m_notes, so the menu test below would answer
    // false.
    if (item == QLatin1String("m_questions"))
        return true;
    for (const KeyRow &row : keyTable()) {
        if (row.item == item)
            return row.menu == QLatin1String("m_page");
    }
    // An item without a row, such as m_feedback, ends here.
    return false;
}
