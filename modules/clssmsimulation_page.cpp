// Simulation: the page (and the authoring forms, which share its rendering),
// the pieces of each item the parse builds for it, and the grid cells.

#include "modules/clssmsimulation.h"

#include "content/notemarkup.h"
#include "core/clsoptions.h"
#include "core/contenthtml.h"
#include "core/globals.h"
#include "core/utility.h"
#include "modules/smcommon.h"
#include "render/clstemplate.h"
#include "platform/numbers.h"

#include <cmath>

namespace {

// Builds the text of a simulation question, either as a page with usable addresses and cleaned-up
// values or as question XML that keeps what was given. renderPage groups the items by parent, and
// getStepsHTML then walks down from parent "0", rendering each item with its own template and
// placing a step's children inside the step. Indentation travels through that walk as markers and
// becomes tabs only in the finished page. The option tags, attribute text and grid cells of single
// items come from separate methods that return markup with the package's text already escaped.
const QString kCrLf = QStringLiteral("\r\n");
// Made of visible characters, so the trimming in getStepsHTML and indentLines cannot strip
// indentation that an inner level has already added.
const QString kIndent = QStringLiteral("###");

// A number of an item's geometry; 0 for one that is none.
double number(const QString &text) { return platform::numberOf(text).value_or(0.0); }

// A geometry value for the page: the number it reads as, or nothing.
QString pixelsText(const QString &text)
{
    // Unlike number(), which falls back to 0, a value that is no number gives empty text here, so
    // a missing size stays missing.
    const std::optional<double> d = platform::numberOf(text);
    if (!d)
        return QString();
    // 12.0 is written as "12" and 12.5 as "12.50". The bound keeps the cast to qint64 in range;
    // larger whole values take the line below, which also avoids an exponent.
    if (*d == std::floor(*d) && std::fabs(*d) < 1e9)
        return QString::number(qint64(*d));
    return QString::number(*d, 'f', 2);
}

qint32 rounded(double value) { return platform::wholeNumber<qint32>(value).value_or(0); }

// A cell listed in a grid's list of cells ("1,3" for a grid of one row or
// column, "1x2,2x3" for a larger one). Whole entries only: cell 1 is not
// listed because 11 is.
bool cellListed(const QString &list, qint32 r, qint32 c, qint16 rows, qint16 cols)
{
    // Works on a copy, so a list written as "1x2, 2x3" matches while the item's own text stays as
    // it was.
    QString compact = list;
    compact.remove(u' ');
    QString wanted;
    // The grid's shape decides how a cell is named. With 3 rows and 1 column, cell (2,1) is "2";
    // with 1 row and 4 columns, cell (1,3) is "3"; with 2 rows and 3 columns, cell (2,3) is "2x3".
    // A single cell goes by its row, "1".
    if (rows > 1 && cols <= 1)
        wanted = QString::number(r);
    else if (rows <= 1 && cols > 1)
        wanted = QString::number(c);
    else if (rows >= 2 && cols >= 2)
        wanted = QString::number(r) + u'x' + QString::number(c);
    else
        wanted = QString::number(r);
    // Skipping empty parts makes the trailing comma that isCellCorrect adds harmless.
    for (const QString &entry : compact.split(u',', Qt::SkipEmptyParts)) {
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// A word for a bare attribute of the page ("Checked"); nothing else passes.
QString bareWord(const QString &text)
{
    // One character outside the ASCII letters rejects the whole text: "Checked" passes,
    // "Checked=1" gives nothing. The result is written without quotes or escaping, so a space or
    // sign let through here could start another attribute.
    for (const QChar c : text) {
        if (!c.isLetter() || c.unicode() > 127)
            return QString();
    }
    return text;
}

} // namespace

// What one rendering shares across the whole recursion. renderPage fills it once before the walk,
// and getStepsHTML only reads it. Items without a parent are filed in children under "0".
struct clsSMSimulation::Render
{
    // The template's text rather than a template object, because each item parses it into a
    // clsTemplate of its own.
    QString itemTemplate;
    bool absolute = false;
    bool forXml = false;
    // The slots of the items under each parent, in slot order.
    QHash<QString, QList<qint32>> children;
};

// Neither number has any effect on the result: renderPage writes the sequence number as "0" in
// every case.
QString clsSMSimulation::createHTML(bool isReview, qint32 totalTarget, qint32 seqNo)
{
    Q_UNUSED(totalTarget);
    Q_UNUSED(seqNo);
    return renderPage(QStringLiteral("Simulation.html"), QStringLiteral("simItemTemplate.html"), true, isReview);
}

// The absolute flag picks between page and question XML and so sets the escaping and the form of
// addresses throughout. The items must be grouped by parent before getStepsHTML is called, since
// the walk finds children only through that index.
QString clsSMSimulation::renderPage(const QString &pageTemplate, const QString &itemTemplate, bool absolute,
                                    bool isReview) const
{
    // The authoring page and the test page show files; the question XML
    // writes the values as they are.
    const bool forXml = !absolute;
    std::unique_ptr<clsTemplate> tpl = smcommon::openTemplate(pageTemplate);
    tpl->SetVariable(QStringLiteral("seqNo"), QStringLiteral("0"));
    tpl->SetVariable(QStringLiteral("bgImg"),
                     forXml ? smcommon::xmlText(bgImg) : escapeUserText(smcommon::fileAddress(bgImg)));
    tpl->SetVariable(QStringLiteral("bgImgPath"), forXml ? smcommon::xmlText(bgImgPath)
                                                          : escapeUserText(smcommon::pictureFolder(bgImgPath)));
    tpl->AddBlock(isReview ? QStringLiteral("reviewMode") : QStringLiteral("testMode"));

    Render render;
    render.itemTemplate = smcommon::openTemplate(itemTemplate)->TemplateString();
    render.absolute = absolute;
    render.forXml = forXml;
    // Going through the slots in order keeps siblings in slot order on the page. Items without an
    // id, such as the blank one in slot 0, are left out.
    for (qint32 slot = 0; slot < m_items.size(); ++slot) {
        const clsSMSimulationItem &item = m_items.at(slot);
        if (item.id.isEmpty())
            continue;
        // An item is rendered only if the walk reaches its parent, so one whose parentNode matches
        // no rendered step is filed here but does not appear.
        render.children[item.parentNode.isEmpty() ? QStringLiteral("0") : item.parentNode] << slot;
    }
    // Slot 0 serves as the root: for parent "0" getStepsHTML returns just the children's text and
    // nothing of the slot's own. With no items at all the slot check there returns empty text.
    tpl->SetVariable(QStringLiteral("StepsHTML"), getStepsHTML(render, QStringLiteral("0"), 0, 0));

    for (const clsSMSimulationItem &item : m_items) {
        if (item.NodeName != QLatin1String("step") || item.id.isEmpty())
            continue;
        tpl->SetVariable(QStringLiteral("stepid"), smcommon::xmlText(item.id));
        tpl->AddBlock(QStringLiteral("StepRadioButton"));
    }
    if (!bgImg.isEmpty()) {
        QString program = appPath();
        program.replace(u'\\', u'/');
        tpl->SetVariable(QStringLiteral("drillPackPath"), escapeUserText(smcommon::fileAddress(program)));
        tpl->SetVariable(QStringLiteral("bgImg"),
                         forXml ? smcommon::xmlText(bgImg) : escapeUserText(smcommon::fileAddress(bgImg)));
        tpl->AddBlock(QStringLiteral("Image"));
    }
    QString out = tpl->GenerateOutputToString();
    // Has to come last. Every level of steps trims and splits the text of the levels below, so the
    // markers can be replaced only when no further pass follows.
    out.replace(kIndent, QStringLiteral("\t"));
    return out;
}

// The parentId passed in is the id of the item in slot itself, under which its children are filed.
// Children are rendered first, depth first, and their joined text then goes into this item's
// stepHTML. Only the root and steps look for children; whatever is filed under another kind of
// item is not rendered.
QString clsSMSimulation::getStepsHTML(Render &render, const QString &parentId, qint32 slot, qint32 depth) const
{
    // The parse refuses content whose parents would lead round; the depth
    // bound keeps the rendering finite whatever the items hold.
    if (depth > kMaxStepDepth + 1 || slot < 0 || slot >= m_items.size())
        return QString();
    const clsSMSimulationItem &item = m_items.at(slot);
    // Case is ignored, so "Step" as addNewItem writes it and "step" both count.
    const bool isStep = item.NodeName.toLower() == QLatin1String("step");

    QString children;
    if (isStep || parentId == QLatin1String("0")) {
        for (const qint32 child : render.children.value(parentId))
            children += getStepsHTML(render, m_items.at(child).id, child, depth + 1);
    }
    clsTemplate tpl;
    tpl.themePath = gclsOptions().Theme_path;
    tpl.doNotRaiseError = true;
    tpl.setTemplateString(render.itemTemplate);
    setItemVariables(tpl, item, render.forXml);
    // Done before the root returns, so top-level items are indented as well, by the level of slot
    // 0.
    children = indentLines(children, item.level);
    if (parentId == QLatin1String("0"))
        return children;

    if (isStep) {
        if (!item.bgImg.isEmpty()) {
            const QString folder = render.absolute ? escapeUserText(smcommon::pictureFolder(item.bgImgPath))
                                                   : smcommon::xmlText(item.bgImgPath);
            tpl.SetVariable(QStringLiteral("drillPackPath"), folder);
            tpl.SetVariable(QStringLiteral("bgImg"), render.forXml ? smcommon::xmlText(item.bgImg)
                                                                   : escapeUserText(smcommon::fileAddress(item.bgImg)));
            tpl.AddBlock(QStringLiteral("StepImage"));
        }
        // Anything but "1" hides the step, empty text included, so a step has to be marked
        // explicitly to start out visible.
        if (item.DDisplay != QLatin1String("1"))
            tpl.SetVariable(QStringLiteral("display"), QStringLiteral("none"));
        tpl.SetVariable(QStringLiteral("stepHTML"), children);
        tpl.AddBlock(QStringLiteral("stepBlock"));
    } else {
        // The item's NodeName is itself the block name, so the item template holds the markup for
        // each kind and a new kind needs a block of that name there.
        tpl.AddBlock(item.NodeName);
        if (item.NodeName != QLatin1String("tabhead") && item.NodeName != QLatin1String("area"))
            tpl.AddBlock(QStringLiteral("Component"));
    }
    // Each item ends in exactly one line break, whatever the template leaves around it; the
    // parent's indentLines call splits the joined children at these breaks.
    return trimAll(tpl.GenerateOutputToString()) + kCrLf;
}

// Joined first and escaped once as a whole, so the result can go straight into an attribute and
// must not be escaped again.
QString clsSMSimulation::pictureSource(const QString &folder, const QString &file) const
{
    return escapeUserText(QStringLiteral("file://") + smcommon::pictureFolder(folder) + smcommon::fileAddress(file));
}

// Fills the variables of one item for both kinds of output. The same variable names serve both, so
// a value that must differ between page and XML has to branch on forXml here, as the geometry,
// style and attribute text do.
void clsSMSimulation::setItemVariables(clsTemplate &tpl, const clsSMSimulationItem &item, bool forXml) const
{
    auto text = [](const QString &value) { return smcommon::xmlText(value); };
    // On a page the geometry is numbers and the style declarations that are
    // safe; the question XML keeps what the question gave.
    auto geometry = [&](const QString &value) { return forXml ? text(value) : pixelsText(value); };
    tpl.SetVariable(QStringLiteral("id"), text(item.id));
    // The element id on a page: the package's id prefixed as every package id.
    tpl.SetVariable(QStringLiteral("pageId"), text(contentId(item.id)));
    tpl.SetVariable(QStringLiteral("top"), geometry(item.top));
    tpl.SetVariable(QStringLiteral("left"), geometry(item.left));
    tpl.SetVariable(QStringLiteral("name"), text(item.Name));
    tpl.SetVariable(QStringLiteral("height"), geometry(item.Height));
    tpl.SetVariable(QStringLiteral("width"), geometry(item.width));
    tpl.SetVariable(QStringLiteral("style"), text(forXml ? item.Style : smcommon::cssDeclarations(item.Style)));
    tpl.SetVariable(QStringLiteral("bgimg"), text(item.bgImg));
    tpl.SetVariable(QStringLiteral("other"), item.other);
    tpl.SetVariable(QStringLiteral("area"), item.Area);
    tpl.SetVariable(QStringLiteral("size"), QString::number(item.size));
    tpl.SetVariable(QStringLiteral("defaultAns"), text(item.DefaultAns));
    tpl.SetVariable(QStringLiteral("correctans"), text(item.CorrectAns));
    tpl.SetVariable(QStringLiteral("userans"), text(item.userAns));
    tpl.SetVariable(QStringLiteral("udisplay"), text(item.UDisplay));
    tpl.SetVariable(QStringLiteral("cdisplay"), text(item.CDisplay));
    tpl.SetVariable(QStringLiteral("ddisplay"), text(item.DDisplay));
    tpl.SetVariable(QStringLiteral("udisabled"), text(item.UDisabled));
    // This one stands as a bare attribute rather than inside quotes, where escaping would not be
    // enough; hence the letters-only check.
    tpl.SetVariable(QStringLiteral("Selected"), bareWord(item.Selected));
    // "1" turns the choice of several on, while "0", empty text or a word leaves the variable
    // unset.
    if (platform::numberOf(item.Multiple).value_or(0.0) > 0.0)
        tpl.SetVariable(QStringLiteral("multipleSelect"), QStringLiteral("Multiple"));
    tpl.SetVariable(QStringLiteral("optionSTR"), text(item.optionSTR));
    // Written without escaping: in markup such as getOptionTags returns, the option text is
    // already escaped, and a second pass would show the tags as text.
    tpl.SetVariable(QStringLiteral("optionTags"), item.optionTags);
    tpl.SetVariable(QStringLiteral("ItemType"), text(item.itemType));
    // The question XML keeps every state given, "0" too (the page's text
    // leaves such values out, and a question read back would lose them).
    tpl.SetVariable(QStringLiteral("otherAttribute"), forXml ? xmlAttributes(item) : item.otherAtribute);
    // Besides those: a picture's address on a page, and in the question XML
    // the item's script and error text, so that nothing of them is lost.
    if (forXml) {
        tpl.SetVariable(QStringLiteral("script"), text(item.Script));
        tpl.SetVariable(QStringLiteral("error"), text(item.Error));
    } else if (!item.bgImg.isEmpty()) {
        tpl.SetVariable(QStringLiteral("imgSrc"), pictureSource(item.bgImgPath, item.bgImg));
    }
}

QString clsSMSimulation::getAttributeString(const clsSMSimulationItem &item)
{
    // The text goes on the page: the name, like the id, prefixed as every
    // package name.
    const QString name = isBlank(item.Name) ? item.Name : contentId(item.Name);
    // Each piece starts with its own space, so the pieces that remain can simply be joined. A
    // blank name was left unprefixed above; with the prefix it would no longer be blank and would
    // be written out.
    const QList<QPair<const char *, QString>> pieces = {
        {" border=", item.Border},       {" name=", name},              {" cdisabled=", item.CDisabled},
        {" ddisabled=", item.DDisabled}, {" bgimg=", item.bgImg},       {" path=", item.bgImgPath},
        {" multiple=", item.Multiple},   {" cdisplay=", item.CDisplay}, {" ddisplay=", item.DDisplay},
        {" size=", QString::number(item.size)}, {" row=", QString::number(item.Row)},
        {" col=", QString::number(item.Col)}};
    QString out;
    for (const auto &[piece, value] : pieces) {
        if (!isBlank(value))
            out += QLatin1String(piece) + QLatin1Char('"') + smcommon::xmlText(value) + QLatin1Char('"');
    }
    return out;
}

// The counterpart of getAttributeString for question XML. The name goes out without the page's
// prefix, so reading the question back does not change it, and only truly empty texts are dropped.
QString clsSMSimulation::xmlAttributes(const clsSMSimulationItem &item)
{
    const QList<QPair<const char *, QString>> texts = {
        {" border=", item.Border},       {" name=", item.Name},         {" cdisabled=", item.CDisabled},
        {" ddisabled=", item.DDisabled}, {" bgimg=", item.bgImg},       {" path=", item.bgImgPath},
        {" multiple=", item.Multiple},   {" cdisplay=", item.CDisplay}, {" ddisplay=", item.DDisplay}};
    QString out;
    for (const auto &[piece, value] : texts) {
        if (!value.isEmpty())
            out += QLatin1String(piece) + QLatin1Char('"') + smcommon::xmlText(value) + QLatin1Char('"');
    }
    // For these numbers 0 means not given, so they are left out, while a text of "0" above is
    // kept.
    const QList<QPair<const char *, qint16>> numbers = {{" size=", item.size}, {" row=", item.Row}, {" col=", item.Col}};
    for (const auto &[piece, value] : numbers) {
        if (value != 0)
            out += QLatin1String(piece) + QLatin1Char('"') + QString::number(value) + QLatin1Char('"');
    }
    return out;
}

// Turns the option lines into option tags. A star among the first two characters marks a correct
// option and a plus a preset one; "*+Yes" is both and is shown as "Yes". The user's answer is a
// comma-separated list of option numbers counted from 1.
QString clsSMSimulation::getOptionTags(const QStringList &options, const QString &userAns)
{
    QStringList chosen;
    for (const QString &entry : userAns.split(u',', Qt::SkipEmptyParts))
        chosen << entry.trimmed();
    QString out;
    // An empty option gives no tag but still uses up its number. The value attribute counts from 0
    // and the user's list from 1, so the third option has value 2 and is chosen by "3".
    for (qsizetype i = 0; i < options.size(); ++i) {
        const QString &option = options.at(i);
        if (option.isEmpty())
            continue;
        // Marks are looked for and removed only in these two characters, so signs further on
        // survive: "+5*3" is preset and shown as "5*3".
        const QString head = option.left(2);
        const bool correct = head.contains(u'*');
        const bool preset = head.contains(u'+');
        // Whole entries: option 1 is not chosen because 11 is.
        const bool byUser = chosen.contains(QString::number(i + 1));
        QString shown = head;
        shown.remove(u'*');
        shown.remove(u'+');
        shown += option.mid(2);
        out += kCrLf + QStringLiteral("\t\t\t") + QStringLiteral("<Option ")
               + (preset ? QStringLiteral("SELECTED") : QString()) + QStringLiteral(" correctans='")
               + (correct ? u'1' : u'0') + QStringLiteral("' defaultans='") + (preset ? u'1' : u'0')
               + QStringLiteral("' userans='") + (byUser ? QStringLiteral("1") : QString()) + QStringLiteral("' value='")
               + QString::number(i) + QStringLiteral("' >") + smcommon::xmlText(shown) + QStringLiteral("</option>");
    }
    return out;
}

// Writes one absolutely placed span per cell, row by row, with rows and columns counted from 1; a
// grid with no rows or no columns gives empty text. The item is changed on the way: Border may be
// reset here, and isCellCorrect rewrites CorrectAns.
QString clsSMSimulation::getAreaHTML(const QString &ansXML, clsSMSimulationItem &item)
{
    // The negated test catches missing, non-numeric, zero and negative borders alike, so the cell
    // positions below work with 0 for all of them.
    if (!(platform::numberOf(item.Border).value_or(0.0) > 0.0))
        item.Border = QStringLiteral("0");
    const QString style = smcommon::xmlText(smcommon::cssDeclarations(item.Style));
    // One marker more than getIndent gives for the same level, which puts the cells a step deeper
    // than lines indented at the item's level.
    const QString indent = kIndent.repeated(qMax(0, qint32(item.level) + 2));
    QString out;
    for (qint32 r = 1; r <= item.Row; ++r) {
        for (qint32 c = 1; c <= item.Col; ++c) {
            const bool preset = isCellDefault(r, c, item);
            const bool correct = isCellCorrect(r, c, item);
            // Reset for each cell, so every lookup starts at the beginning of the answer. The text
            // searched for is, for item C3 and cell (2,1), id='C3_row_2_1' userAns=' with exactly
            // that spacing and quoting. A pos of 0 after the call means the found text is not used
            // and userans stays empty.
            qint32 pos = 1;
            const QString state = getTextBetween(ansXML,
                                                 QStringLiteral("id='") + smcommon::xmlText(item.id) + QStringLiteral("_row_")
                                                     + QString::number(r) + u'_' + QString::number(c)
                                                     + QStringLiteral("' userAns='"),
                                                 QStringLiteral("'"), pos, true);
            // The cell's place in pixels: CSS needs the unit.
            out += indent + QStringLiteral(" <span id='row_") + QString::number(r) + u'_' + QString::number(c)
                   + QStringLiteral("' sel=") + (preset ? u'1' : u'0') + QStringLiteral(" class='")
                   + (preset ? QStringLiteral("on") : QStringLiteral("off")) + QStringLiteral("' correctans='")
                   + (correct ? u'1' : u'0') + QStringLiteral("' defaultans='") + (preset ? u'1' : u'0')
                   + QStringLiteral("'  userans='") + smcommon::xmlText(pos != 0 ? state : QString())
                   + QStringLiteral("' STYLE='") + style + QStringLiteral("; POSITION:absolute; TOP:")
                   + QString::number(getCellTop(r, c, item)) + QStringLiteral("px; LEFT:")
                   + QString::number(getCellLeft(r, c, item)) + QStringLiteral("px; HEIGHT:")
                   + QString::number(getCellHeight(r, c, item)) + QStringLiteral("px; WIDTH:")
                   + QString::number(getCellWidth(r, c, item))
                   + QStringLiteral("px;'  onclick='toggle(this);' onmouseover='over(this);' onmouseout='out(this);'>")
                   + QStringLiteral("</span>") + kCrLf;
        }
    }
    return out;
}

// Each row moves down by its share of the height plus one border. With top 10, height 60, 3 rows
// and border 2, row 2 starts at 10 + 20 + 2 = 32 and row 3 at 10 + 40 + 4 = 54.
qint32 clsSMSimulation::getCellTop(qint32 r, qint32 c, const clsSMSimulationItem &item)
{
    Q_UNUSED(c);
    if (item.Row == 0)
        return 0;
    return rounded(number(item.top) + (r - 1) * number(item.Height) / item.Row + (r - 1) * number(item.Border));
}

// The same rule across: with left 5, width 100, 4 columns and border 1, column 3 starts at 5 + 50
// + 2 = 57.
qint32 clsSMSimulation::getCellLeft(qint32 r, qint32 c, const clsSMSimulationItem &item)
{
    Q_UNUSED(r);
    if (item.Col == 0)
        return 0;
    return rounded(number(item.left) + (c - 1) * number(item.width) / item.Col + (c - 1) * number(item.Border));
}

// The row's share less one border, equal for all cells: height 60 over 3 rows with border 2 gives
// 18. Since getCellTop adds the border as well, row 1 covers 10 to 28 and row 2 starts at 32.
qint32 clsSMSimulation::getCellHeight(qint32 r, qint32 c, const clsSMSimulationItem &item)
{
    Q_UNUSED(r);
    Q_UNUSED(c);
    if (item.Row == 0)
        return 0;
    return rounded(number(item.Height) / item.Row - number(item.Border));
}

// Width 100 over 4 columns with border 1 gives 24.
qint32 clsSMSimulation::getCellWidth(qint32 r, qint32 c, const clsSMSimulationItem &item)
{
    Q_UNUSED(r);
    Q_UNUSED(c);
    if (item.Col == 0)
        return 0;
    return rounded(number(item.width) / item.Col - number(item.Border));
}

// Takes the item writable because it tidies the stored list: "1, 3" becomes "1,3," and stays so
// for later readers of CorrectAns. Repeated calls change nothing more. An empty list becomes a
// lone comma, which matches no cell.
bool clsSMSimulation::isCellCorrect(qint32 r, qint32 c, clsSMSimulationItem &item)
{
    item.CorrectAns.remove(u' ');
    if (!item.CorrectAns.endsWith(u','))
        item.CorrectAns += u',';
    return cellListed(item.CorrectAns, r, c, item.Row, item.Col);
}

// Leaves DefaultAns as given, since cellListed removes the spaces from its own copy.
bool clsSMSimulation::isCellDefault(qint32 r, qint32 c, const clsSMSimulationItem &item)
{
    return cellListed(item.DefaultAns, r, c, item.Row, item.Col);
}

// Level 0 gives one marker and level 2 three; any level below 0 gives none.
QString clsSMSimulation::getIndent(qint32 level) { return kIndent.repeated(qMax(0, level + 1)); }

QString clsSMSimulation::indentLines(const QString &text, qint32 level)
{
    const QString prefix = getIndent(level);
    QStringList lines;
    // Splitting at the carriage return leaves the line feed at the start of the next piece, where
    // trimming removes it. Blank lines are dropped and no break follows the last line. Markers
    // already present stay, so nesting adds up: a line inside a step of level 1 gets two markers
    // there and one more from a root of level 0.
    for (const QString &line : splitTrimmed(QStringLiteral("\r"), text)) {
        if (!line.isEmpty())
            lines << prefix + line;
    }
    return lines.join(kCrLf);
}
