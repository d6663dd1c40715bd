/*
 * Carries the user preferences between clsOptions and the controls of an HTML page, using tables
 * that pair control ids with fields. pageLoaded writes the fields into the page; readOptionsPage
 * fetches the states of the controls in one batch, matches them to the fields by position and
 * saves. The page's buttons arrive in wb1_Click, where ok and apply both read the page before they
 * call the main window's showchanges, and a command unknown here passes on to the main window. The
 * theme travels through a combo box outside the page, filled from the folders under themes.
 */
#include "shell/global_opt.h"

#include "content/clspaper.h"
#include "core/clsoptions.h"
#include "core/files.h"
#include "core/globals.h"
#include "render/clshtmlpages.h"
#include "render/wb.h"
#include "shell/main_mdi.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <optional>

namespace {

struct CheckBox {
    const char *id;
    // A pointer to member lets one loop read and write the fields by table. A field counts as on
    // when it is not 0.
    qint16 clsOptions::*field;
};

// In the order they are stored.
const CheckBox kCheckBoxes[] = {
    {"Check1", &clsOptions::Dwn},           {"cb_exhibit", &clsOptions::top},
    {"cb_window", &clsOptions::Max},        {"cb_info", &clsOptions::extra},
    {"None", &clsOptions::None},            {"norand", &clsOptions::norand},
    {"cb_mycomment", &clsOptions::testcomment}, {"cb_rating", &clsOptions::show_rating},
    {"cb_digg", &clsOptions::digg},         {"cb_tweet", &clsOptions::tweet},
    {"cb_share", &clsOptions::Social},      {"cb_feedback", &clsOptions::show_feedbackform},
    {"cb_parlwise", &clsOptions::show_parlwise},
};

const qint16 kZooms[] = {90, 100, 115, 130};

// What "reset" puts into the page, in this order; the others stay.
const struct {
    const char *id;
    bool checked;
} kResetValues[] = {
    {"fontsize2", true},   {"cb_window", false}, {"cb_exhibit", true}, {"cb_info", true},
    {"cb_mycomment", false}, {"cb_rating", true}, {"cb_feedback", true}, {"cb_parlwise", true},
    {"norand", false},     {"cb_digg", true},    {"cb_tweet", true},   {"cb_share", true},
};

QString fontSizeId(int size)
{
    return QStringLiteral("fontsize%1").arg(size);
}

QString zoomId(qint16 zoom)
{
    return QStringLiteral("zoom%1").arg(zoom);
}

// The checked state of a control; null when the page has no such control.
QString checkedOrNull(const QString &id)
{
    return QStringLiteral("(function(e){return e?!!e.checked:null;})(%1)").arg(PageRef(id).js());
}

} // namespace

global_opt::global_opt(main_mdi *owner) : PageDialog(QStringLiteral("global_opt"), 7140, 5520, owner)
{
    setWindowTitle(QStringLiteral("Preferences"));
    templateFrame = new QGroupBox(QStringLiteral("Template"), this);
    templateFrame->setObjectName(QStringLiteral("templateFrame"));
    auto *layout = new QVBoxLayout(templateFrame);
    layout->addWidget(new QLabel(QStringLiteral("Apply Theme:"), templateFrame));
    lb_template = new QComboBox(templateFrame);
    lb_template->setObjectName(QStringLiteral("lb_template"));
    lb_template->setEditable(false);
    layout->addWidget(lb_template);
    templateFrame->hide();
}

QString global_opt::buildPage()
{
    return gclsHTMLPages().getPage(QStringLiteral("globalOption.html"));
}

void global_opt::pageLoaded()
{
    const clsOptions &options = gclsOptions();
    for (const CheckBox &box : kCheckBoxes) {
        // cb_parlwise is set on its own below, after its area has been shown or hidden.
        if (box.field != &clsOptions::show_parlwise)
            wb1->setChecked(QString::fromLatin1(box.id), options.*box.field != 0);
    }
    // The discussion setting is kept whether or not the package shows one.
    wb1->setStyle(QStringLiteral("parlwise"), QStringLiteral("display"),
                  gclsPaper().allowDiscussion ? QString() : QStringLiteral("none"));
    wb1->setChecked(QStringLiteral("cb_parlwise"), options.show_parlwise != 0);
    // A stored size outside 1 to 4 has no control, so 0 or 5 checks nothing here.
    if (options.FontSize >= 1 && options.FontSize <= 4)
        wb1->setChecked(fontSizeId(options.FontSize), true);
    // 100 is the fallback and is checked first: a stored 115 then checks zoom115, while a stored
    // 110 matches no control and leaves zoom100.
    wb1->setChecked(zoomId(100), true);
    if (options.zoom == 90 || options.zoom == 115 || options.zoom == 130)
        wb1->setChecked(zoomId(options.zoom), true);
    fillThemes();
}

void global_opt::fillThemes()
{
    QString themes = appPath() + QStringLiteral("/themes");
    QStringList names;
    listSubFolders(themes, names);
    names.removeAll(QString());
    names.sort(Qt::CaseInsensitive);
    lb_template->clear();
    lb_template->addItems(names);
    const QString current = gclsOptions().ThemeName;
    // The theme in use is looked for first, then "default", both without regard to case. When
    // neither folder exists the index stays -1.
    int selected = -1;
    for (int i = 0; i < names.size() && selected < 0; ++i) {
        if (names[i].compare(current, Qt::CaseInsensitive) == 0)
            selected = i;
    }
    for (int i = 0; i < names.size() && selected < 0; ++i) {
        if (names[i].compare(QLatin1String("default"), Qt::CaseInsensitive) == 0)
            selected = i;
    }
    // Set even when it is -1: filling an empty combo box selects its first entry, which
    // readOptionsPage would then store as the theme.
    lb_template->setCurrentIndex(selected);
}

void global_opt::readOptionsPage()
{
    // The replies come back by position, so the loops that store must follow the order of the
    // loops that ask: 13 check boxes at 0 to 12, four font sizes at 13 to 16, four zooms at 17 to
    // 20. fontsize3 is therefore reply 15 and zoom115 reply 19.
    QStringList reads;
    for (const CheckBox &box : kCheckBoxes)
        reads << checkedOrNull(QString::fromLatin1(box.id));
    for (int size = 1; size <= 4; ++size)
        reads << checkedOrNull(fontSizeId(size));
    for (const qint16 zoom : kZooms)
        reads << checkedOrNull(zoomId(zoom));
    const QVariantList states = wb1->batch(reads);
    // A control the page lacks (or could not be read) leaves its preference.
    auto state = [&states](qsizetype i) -> std::optional<bool> {
        // value() gives an invalid variant past the end of the list, so a short or empty reply
        // counts as no answer.
        const QVariant v = states.value(i);
        if (!v.isValid() || v.isNull())
            return std::nullopt;
        return v.toBool();
    };

    clsOptions &options = gclsOptions();
    qsizetype i = 0;
    for (const CheckBox &box : kCheckBoxes) {
        // The index moves on even when a control gave no answer, which keeps the later replies in
        // step. On is stored as -1, off as 0.
        if (const std::optional<bool> checked = state(i++))
            options.*box.field = *checked ? qint16(-1) : qint16(0);
    }
    // A theme list without a selection (no theme folder at all) keeps the
    // theme in use: an empty name would leave every page without its template.
    if (lb_template->currentIndex() >= 0)
        options.ThemeName = lb_template->currentText();
    // With no size checked the stored one stays; if several were checked, the highest would win.
    for (int size = 1; size <= 4; ++size) {
        if (state(i++).value_or(false))
            options.FontSize = qint16(size);
    }
    for (const qint16 zoom : kZooms) {
        if (state(i++).value_or(false))
            options.zoom = zoom;
    }
    options.saveOption();
}

void global_opt::resetOptionsPage()
{
    for (const auto &reset : kResetValues)
        wb1->setChecked(QString::fromLatin1(reset.id), reset.checked);
}

void global_opt::closeOptions()
{
    unloadMe();
}

void global_opt::confirmOptions()
{
    // Copied before unloadMe, which may end the dialog, so that nothing after it touches a member.
    // The guard also covers the main window going away meanwhile.
    QPointer<main_mdi> mainWindow = m_owner;
    readOptionsPage();
    unloadMe();
    if (mainWindow)
        mainWindow->showchanges();
}

void global_opt::applyOptions()
{
    // The dialog stays open here, so a later cancel does not take back what apply has stored.
    QPointer<main_mdi> mainWindow = m_owner;
    readOptionsPage();
    if (mainWindow)
        mainWindow->showchanges();
}

void global_opt::wb1_Click(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj)
{
    if (funcName == QLatin1String("close") || funcName == QLatin1String("cancel"))
        closeOptions();
    else if (funcName == QLatin1String("ok"))
        confirmOptions();
    else if (funcName == QLatin1String("reset"))
        resetOptionsPage();
    else if (funcName == QLatin1String("apply"))
        applyOptions();
    else if (m_owner)
        m_owner->wb1_Click(funcName, objWithFunc, srcObj);
}

void global_opt::changeEvent(QEvent *event)
{
    PageDialog::changeEvent(event);
    // The event also comes when the dialog loses activation, hence the isActiveWindow test; wb1
    // may still be null.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && wb1)
        wb1->setfocus();
}
