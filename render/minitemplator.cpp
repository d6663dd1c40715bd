/*
 * Parses a text template with variables, nested blocks and includes, and fills it in. Parsing
 * first expands the includes and records the blocks, then finds the variable references and ties
 * each to its innermost block, so all stored offsets refer to the fully expanded text. SetVariable
 * holds current values, and AddBlock freezes them into a new instance of the block. Output walks
 * the instances from the main block down, copying text between references and child blocks.
 * Because a child is tied to the parent instance still to come, child blocks must be added before
 * their parent. Failures are returned as false with the details in m_error.
 */
#include "render/minitemplator.h"

#include "core/files.h"
#include "core/globals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

// Tables hold 16-bit numbers; growth by doubling plus one stops at this room.
constexpr int kMaxTableEntries = 16447;
// The main block takes the first level, so 49 blocks can be open inside one another within it.
constexpr int kMaxNestingLevel = 50;
constexpr int kMaxTemplateLength = 1000000;
// A subtemplate that includes itself without growing would never reach the
// length limit; this bounds it.
constexpr int kMaxIncludes = 10000;
// Comment texts longer than a 16-bit position can reach are never commands.
constexpr int kMaxCommandTextLength = 32767;

const QString kMainBlockName = QStringLiteral("$InternalMainBlock$");

// Takes in tabs, line breaks and the other control characters as well as the space.
inline bool isBlank(QChar c) { return c.unicode() <= 32; }

// Variable and block tables are keyed by this folded form, which makes names match without regard
// to letter case.
inline QString nameKey(const QString &name) { return name.toCaseFolded(); }

// Only code 32 counts here; tabs and line breaks are kept.
QStringView trimSpaces(QStringView s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && s[b] == u' ')
        ++b;
    while (e > b && s[e - 1] == u' ')
        --e;
    return s.mid(b, e - b);
}

// The first word of `params`: blanks skipped, then up to the next blank.
bool takeWord(QStringView params, QString &name, QStringView &rest)
{
    // For "  row x" the name is "row" and the rest is " x". The rest keeps its leading blank, and
    // parameters of blanks alone give false.
    qsizetype i = 0;
    while (i < params.size() && isBlank(params[i]))
        ++i;
    const qsizetype start = i;
    while (i < params.size() && !isBlank(params[i]))
        ++i;
    if (i == start)
        return false;
    name = params.mid(start, i - start).toString();
    rest = params.mid(i);
    return true;
}

QString readSubtemplate(const QString &path, bool &found)
{
    const QString resolved = resolveCaseBlind(path);
    if (resolved.isEmpty() || !QFileInfo(resolved).isFile())
        return {};
    // Set before the read: a file that exists but cannot be read counts as found with empty text,
    // so the caller does not go on to another folder.
    found = true;
    QString text;
    MiniTemplatorError error;
    if (!MiniTemplator::readTextFile(resolved, text, error))
        return {};
    return text;
}

} // namespace

MiniTemplator::MiniTemplator() = default;

bool MiniTemplator::fail(qint32 number, const QString &text)
{
    // The result is always false, so a caller can record the error and leave in one return
    // statement.
    m_error.number = number;
    m_error.text = text;
    return false;
}

// ---------------------------------------------------------------- loading

bool MiniTemplator::setTemplateString(const QString &text)
{
    m_error = {};
    // Stays false until everything below has succeeded. After a failed parse the new text is held,
    // but setting variables, adding blocks and output all answer "Template not valid."
    m_parseSucceeded = false;
    m_template = text;
    if (!parse())
        return false;
    ResetData();
    m_parseSucceeded = true;
    return true;
}

bool MiniTemplator::ReadTemplateFromFile(const QString &FileName)
{
    m_error = {};
    QString text;
    // A file that cannot be read returns before the template is touched, so the one held before
    // stays usable.
    if (!readTextFile(FileName, text, m_error))
        return false;
    return setTemplateString(text);
}

bool MiniTemplator::readTextFile(const QString &path, QString &text, MiniTemplatorError &error)
{
    auto failRead = [&](const QString &description) {
        error.number = ErrorBase;
        error.text = QStringLiteral("Error while reading %1. %2").arg(path, description);
        return false;
    };
    const QString resolved = resolveCaseBlind(path);
    if (resolved.isEmpty() || !QFileInfo(resolved).isFile())
        return failRead(QStringLiteral("File not found."));
    QFile file(resolved);
    if (!file.open(QIODevice::ReadOnly))
        return failRead(file.errorString());
    const QByteArray bytes = file.readAll();
    // readAll returns whatever it got before a failure, so only the file's error state tells a
    // short read from a complete one. text is assigned after this test and is left alone on
    // failure.
    if (file.error() != QFileDevice::NoError)
        return failRead(file.errorString());
    QStringDecoder decoder(QStringDecoder::Utf8); // drops a leading byte-order mark
    text = decoder(bytes);
    return true;
}

void MiniTemplator::setSubtemplateLookup(SubtemplateLookup lookup)
{
    m_lookup = std::move(lookup);
}

QString MiniTemplator::lookupSubtemplateFile(const QString &name, bool &found) const
{
    // Cleared first because the early returns below leave it as it is.
    found = false;
    QString fileName = name;
    fileName.replace(u'\\', u'/');
    // Include names come from template text, which may come from a package.
    if (!isSafeRelativeName(fileName))
        return {};
    // The base folder comes first, then the Default theme beside the program. Base and name are
    // joined as they stand, so SubtemplateBasePath must end in a slash.
    QString text = readSubtemplate(SubtemplateBasePath + fileName, found);
    if (found)
        return text;
    if (appPath().isEmpty())
        return {};
    return readSubtemplate(appPath() + QStringLiteral("/themes/Default/") + fileName, found);
}

// ---------------------------------------------------------------- parse

bool MiniTemplator::parse()
{
    m_variables.clear();
    m_references.clear();
    m_blocks.clear();
    m_variables.reserve(256);
    m_references.reserve(256);
    m_blocks.reserve(256);
    m_variableMap.clear();
    m_variableSpellings.clear();
    m_blockMap.clear();
    m_includeCount = 0;

    // Registered before anything else so that it becomes block 0, the number on which the walk
    // over references and the output both rely.
    if (!registerBlock(kMainBlockName))
        return false;
    Block &main = m_blocks[0];
    main.begin = 0;
    main.contentsBegin = 0;
    main.level = 0;
    // Marks the block without a parent; the walk in associateReferences and addInstance both test
    // for a negative number.
    main.parent = -1;
    m_openBlockStack[0] = 0;
    m_nestingLevel = 1;

    if (!scanComments())
        return false;

    // Fetched anew because blocks added by scanComments can move the list's storage, after which
    // the reference main would no longer be good.
    Block &mainBlock = m_blocks[0];
    // The size is taken only now, since includes have changed the length of the text.
    mainBlock.contentsEnd = int(m_template.size());
    mainBlock.end = int(m_template.size());
    mainBlock.open = false;
    --m_nestingLevel;

    for (const Block &block : std::as_const(m_blocks)) {
        if (block.open)
            return fail(ErrorBase, QStringLiteral("Missing $EndBlock command in template for block \"%1\".")
                                       .arg(block.name));
    }
    // Reached when the template ended the main block by its name: no block is open then, but the
    // level has dropped to -1.
    if (m_nestingLevel != 0)
        return fail(ErrorBase, QStringLiteral("Block nesting level error at end of template."));

    // Comes after the comment scan, because an include would shift the offsets of references found
    // earlier.
    if (!scanVariables())
        return false;
    return associateReferences();
}

bool MiniTemplator::registerBlock(const QString &name)
{
    if (m_blocks.size() >= kMaxTableEntries)
        return fail(ErrOverflow, QStringLiteral("Overflow"));
    Block block;
    block.name = name;
    const QString key = nameKey(name);
    // Blocks of the same name form a chain, newest first. If blocks 1 and 3 are both called row,
    // the map holds 3, the previous of 3 is 1, and the previous of 1 is -1.
    block.previous = m_blockMap.value(key, -1);
    block.slotVariables.reserve(32);
    m_blocks.append(block);
    m_blockMap.insert(key, int(m_blocks.size() - 1));
    return true;
}

bool MiniTemplator::scanComments()
{
    int pos = 0;
    for (;;) {
        const int open = int(m_template.indexOf(u"<!--", pos));
        if (open < 0)
            return true;
        // The search starts at the opening itself, not behind it. For "<!-->" close is therefore
        // open + 2 and textLength is -2, which the test below turns into an error.
        const int close = int(m_template.indexOf(u"-->", open));
        if (close < 0)
            return fail(ErrorBase, QStringLiteral("Invalid HTML comment in template at offset %1.").arg(open));
        const int textBegin = open + 4;
        const int textLength = close - textBegin;
        // "<!-->" and "<!--->" end inside their own opening.
        if (textLength < 0)
            return fail(ErrInvalidArgument, QStringLiteral("Invalid procedure call or argument"));
        const int after = close + 3;
        int next = after;
        // A longer comment is passed over whole and stays in the page as ordinary text.
        if (textLength <= kMaxCommandTextLength) {
            // Copy: an include rewrites m_template under the view.
            const QString text = m_template.mid(textBegin, textLength);
            const QStringView view(text);
            qsizetype i = 0;
            while (i < view.size() && isBlank(view[i]))
                ++i;
            const qsizetype wordStart = i;
            while (i < view.size() && !isBlank(view[i]))
                ++i;
            const QStringView word = view.mid(wordStart, i - wordStart);
            const QStringView params = view.mid(i);
            if (word.compare(u"$BeginBlock", Qt::CaseInsensitive) == 0) {
                if (!beginBlockCommand(params, open, after))
                    return false;
            } else if (word.compare(u"$EndBlock", Qt::CaseInsensitive) == 0) {
                if (!endBlockCommand(params, open, after))
                    return false;
            } else if (word.compare(u"$Include", Qt::CaseInsensitive) == 0) {
                if (!includeCommand(params, open, after))
                    return false;
                next = open; // the inserted text is scanned too
            } else if (word.startsWith(u'$') && !word.startsWith(u"${")) {
                // Ordinary comments pass, and so do those that start with a variable such as
                // ${title}. Any other word starting with $ stops the parse, so a misspelt command
                // cannot slip into the page unnoticed.
                return fail(ErrorBase, QStringLiteral("Unknown command \"%1\" in template at offset %2.")
                                           .arg(word.toString())
                                           .arg(open));
            }
        }
        pos = next;
    }
}

bool MiniTemplator::beginBlockCommand(QStringView params, int open, int after)
{
    QString name;
    QStringView rest;
    if (!takeWord(params, name, rest))
        return fail(ErrorBase,
                    QStringLiteral("Missing block name in $BeginBlock command in template at offset %1.").arg(open));
    // trimSpaces removes spaces alone, so a tab or line break between the name and the end of the
    // comment counts as an extra parameter.
    if (!trimSpaces(rest).isEmpty())
        return fail(ErrorBase,
                    QStringLiteral("Extra parameter in $BeginBlock command in template at offset %1.").arg(open));
    // The main block was ended by name: there is no level to open this one in.
    if (m_nestingLevel < 1)
        return fail(ErrSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    if (!registerBlock(name))
        return false;
    const int number = int(m_blocks.size() - 1);
    // Taken after registerBlock, whose append may move the list.
    Block &block = m_blocks[number];
    block.begin = open;
    block.contentsBegin = after;
    block.level = m_nestingLevel;
    // The block opened last and still open, one level up. For a block directly in the page this is
    // entry 0, the main block.
    block.parent = m_openBlockStack[m_nestingLevel - 1];
    // Stored before the limit is tested, so the stack needs room for kMaxNestingLevel + 1 entries.
    m_openBlockStack[m_nestingLevel] = number;
    ++m_nestingLevel;
    if (m_nestingLevel > kMaxNestingLevel)
        return fail(ErrorBase, QStringLiteral("Block nesting overflow in template at offset %1.").arg(open));
    return true;
}

bool MiniTemplator::endBlockCommand(QStringView params, int open, int after)
{
    QString name;
    QStringView rest;
    if (!takeWord(params, name, rest))
        return fail(ErrorBase,
                    QStringLiteral("Missing block name in $EndBlock command in template at offset %1.").arg(open));
    if (!trimSpaces(rest).isEmpty())
        return fail(ErrorBase,
                    QStringLiteral("Extra parameter in $EndBlock command in template at offset %1.").arg(open));
    // Gives the newest block of that name. A block therefore cannot sit inside one of the same
    // name: the second $EndBlock would find the inner one, already closed, and fail.
    const int number = m_blockMap.value(nameKey(name), -1);
    if (number < 0)
        return fail(ErrorBase,
                    QStringLiteral("Undefined block name \"%1\" in $EndBlock command in template at offset %2.")
                        .arg(name)
                        .arg(open));
    // Lowered first so that it can be compared with the level the block got at its beginning. A
    // block ended while an inner one is still open shows up as a mismatch.
    --m_nestingLevel;
    Block &block = m_blocks[number];
    if (!block.open)
        return fail(ErrorBase, QStringLiteral("Multiple $EndBlock command for block \"%1\" in template at offset %2.")
                                   .arg(name)
                                   .arg(open));
    if (block.level != m_nestingLevel)
        return fail(ErrorBase,
                    QStringLiteral("Block nesting level mismatch at $EndBlock command for block \"%1\" in template "
                                   "at offset %2.")
                        .arg(name)
                        .arg(open));
    block.open = false;
    // The contents lie between the two commands, while begin and end also take in the command
    // comments. Output copies only the contents, so the commands never show in the page.
    block.contentsEnd = open;
    block.end = after;
    return true;
}

bool MiniTemplator::includeCommand(QStringView params, int open, int after)
{
    const QString missing =
        QStringLiteral("Missing or invalid subtemplate name in $Include command in template at offset %1.").arg(open);
    qsizetype i = 0;
    while (i < params.size() && isBlank(params[i]))
        ++i;
    QString name;
    QStringView rest;
    // Quotes allow blanks inside the name; without them it ends at the first blank.
    if (i < params.size() && params[i] == u'"') {
        const qsizetype closing = params.indexOf(u'"', i + 1);
        if (closing < 0)
            return fail(ErrorBase, missing);
        name = params.mid(i + 1, closing - i - 1).toString();
        rest = params.mid(closing + 1);
    } else if (!takeWord(params, name, rest)) {
        return fail(ErrorBase, missing);
    }
    if (!trimSpaces(rest).isEmpty())
        return fail(ErrorBase,
                    QStringLiteral("Extra parameter in $Include command in template at offset %1.").arg(open));
    // The length is tested before the text goes in, so the last include may carry the template
    // past the limit; the next one then fails.
    if (m_template.size() > kMaxTemplateLength || m_includeCount >= kMaxIncludes)
        return fail(ErrorBase, QStringLiteral("Subtemplate include aborted because the internal template string is "
                                              "longer than 1000000 characters."));
    ++m_includeCount;
    bool found = false;
    // A lookup that was set replaces the file search altogether; it has to call
    // lookupSubtemplateFile itself if it wants files too.
    QString text = m_lookup ? m_lookup(name, found) : lookupSubtemplateFile(name, found);
    if (!found)
        text.clear();
    // The whole comment is replaced, by nothing when the name was not found. Offsets of blocks
    // recorded so far are all at or before open, so they stay right.
    m_template.replace(open, after - open, text);
    return true;
}

bool MiniTemplator::scanVariables()
{
    qsizetype pos = 0;
    for (;;) {
        const qsizetype begin = m_template.indexOf(u"${", pos);
        if (begin < 0)
            return true;
        const qsizetype close = m_template.indexOf(u'}', begin + 2);
        if (close < 0)
            return fail(ErrorBase, QStringLiteral("Invalid variable reference in template at offset %1.").arg(begin));
        const QString name = trimSpaces(QStringView(m_template).mid(begin + 2, close - begin - 2)).toString();
        if (name.isEmpty())
            return fail(ErrorBase, QStringLiteral("Empty variable name in template at offset %1.").arg(begin));
        // Two maps lead to one variable. For ${Title} and then ${title}, the second spelling
        // misses here, is found by its folded key, and is entered so that its next use needs no
        // folding.
        int variable = m_variableSpellings.value(name, -1);
        if (variable < 0) {
            const QString key = nameKey(name);
            variable = m_variableMap.value(key, -1);
            if (variable < 0) {
                if (m_variables.size() >= kMaxTableEntries)
                    return fail(ErrOverflow, QStringLiteral("Overflow"));
                m_variables.append({name, QString()});
                variable = int(m_variables.size() - 1);
                m_variableMap.insert(key, variable);
            }
            m_variableSpellings.insert(name, variable);
        }
        if (m_references.size() >= kMaxTableEntries)
            return fail(ErrOverflow, QStringLiteral("Overflow"));
        Reference reference;
        reference.variable = variable;
        reference.begin = int(begin);
        // One past the closing brace: "${a}" at offset 10 has its brace at 13 and its end at 14.
        reference.end = int(close + 1);
        m_references.append(reference);
        pos = close + 1;
    }
}

// Blocks and references are both in text order: one walk gives each
// reference to the innermost block around it.
bool MiniTemplator::associateReferences()
{
    // Example: the main block spans 0 to 100, a block 20 to 60, and references begin at 10, 30 and
    // 70. The first goes to the main block, the second enters the inner block, and the third lies
    // past 60, so the walk returns to the parent.
    int current = 0;
    int nextBlock = 1;
    int reference = 0;
    const int blockCount = int(m_blocks.size());
    while (reference < m_references.size()) {
        Reference &ref = m_references[reference];
        if (ref.begin >= m_blocks[current].end) {
            current = m_blocks[current].parent;
            if (current < 0)
                return fail(ErrorBase, QStringLiteral("MiniTemplator: Program logic error 1."));
            continue;
        }
        // Blocks are entered one by one, even those without references. One that ends before the
        // reference is left again on the next turn, through its parent.
        if (nextBlock < blockCount && m_blocks[nextBlock].begin <= ref.begin) {
            current = nextBlock++;
            continue;
        }
        Block &block = m_blocks[current];
        if (ref.begin < block.begin)
            return fail(ErrorBase, QStringLiteral("MiniTemplator: Program logic error 1."));
        ref.block = current;
        // The slot is the reference's place among its block's values. A variable used twice in a
        // block gets two slots with the same variable number.
        ref.slot = int(block.slotVariables.size());
        block.slotVariables.append(ref.variable);
        if (block.firstReference < 0)
            block.firstReference = reference;
        ++reference;
    }
    return true;
}

// ---------------------------------------------------------------- data

int MiniTemplator::findVariable(const QString &name) const
{
    // Callers mostly spell a name as the template does: no case folding then.
    const auto exact = m_variableSpellings.constFind(name);
    if (exact != m_variableSpellings.constEnd())
        return exact.value();
    return m_variableMap.value(nameKey(name), -1);
}

void MiniTemplator::ResetData()
{
    // Only the data goes; the parsed blocks and references stay, so the same template can be
    // filled again without another parse.
    for (Variable &variable : m_variables)
        variable.value.clear();
    for (Block &block : m_blocks) {
        block.instanceCount = 0;
        block.firstInstance = -1;
        block.lastInstance = -1;
    }
    m_instances.clear();
    m_instances.reserve(256);
    m_instanceValues.clear();
}

bool MiniTemplator::SetVariable(const QString &VariableName, const QString &VariableValue, bool IsOptional)
{
    // Cleared at the start so that an error found afterwards comes from this call and not from an
    // earlier one.
    m_error = {};
    if (!m_parseSucceeded)
        return fail(ErrorBase, QStringLiteral("Template not valid."));
    const int variable = findVariable(VariableName);
    if (variable < 0) {
        if (IsOptional)
            return true;
        return fail(ErrorBase, QStringLiteral("Variable \"%1\" not defined in template.").arg(VariableName));
    }
    // Affects instances added from now on; those already added hold their own copies.
    m_variables[variable].value = VariableValue;
    return true;
}

bool MiniTemplator::SetVariableEsc(const QString &VariableName, const QString &VariableValue, bool IsOptional)
{
    return SetVariable(VariableName, EscapeHtml(VariableValue), IsOptional);
}

bool MiniTemplator::VariableExists(const QString &VariableName)
{
    m_error = {};
    // False can also mean that there is no valid template; only the recorded error tells the two
    // apart.
    if (!m_parseSucceeded)
        return fail(ErrorBase, QStringLiteral("Template not valid."));
    return findVariable(VariableName) >= 0;
}

bool MiniTemplator::AddBlock(const QString &blockname)
{
    m_error = {};
    if (!m_parseSucceeded)
        return fail(ErrorBase, QStringLiteral("Template not valid."));
    int block = m_blockMap.value(nameKey(blockname), -1);
    if (block < 0)
        return fail(ErrorBase, QStringLiteral("Block \"%1\" not defined in template.").arg(blockname));
    // Every block that bears the name gets an instance, so a block repeated in several places of a
    // page is filled with one call.
    for (; block >= 0; block = m_blocks[block].previous)
        addInstance(block);
    return true;
}

bool MiniTemplator::BlockExists(const QString &blockname)
{
    m_error = {};
    if (!m_parseSucceeded)
        return fail(ErrorBase, QStringLiteral("Template not valid."));
    return m_blockMap.contains(nameKey(blockname));
}

void MiniTemplator::addInstance(int blockNumber)
{
    Block &block = m_blocks[blockNumber];
    Instance instance;
    instance.block = blockNumber;
    // Instances of a block are numbered from 0, and the count then stands for the instance to
    // come, which the children use below.
    instance.ordinal = block.instanceCount++;
    const int number = int(m_instances.size());
    if (block.firstInstance < 0)
        block.firstInstance = number;
    // Links the instances of one block in the order they were added, across the instances of other
    // blocks in the shared list.
    if (block.lastInstance >= 0)
        m_instances[block.lastInstance].next = number;
    block.lastInstance = number;
    // The parent's count is the ordinal its next instance will get. If the parent has one instance
    // so far, this child belongs to the second, ordinal 1.
    instance.parentOrdinal = block.parent >= 0 ? m_blocks[block.parent].instanceCount : -1;
    instance.valuesBegin = int(m_instanceValues.size());
    // Values are copied in slot order into one list shared by all instances. With valuesBegin 10
    // and slot variables 4 and 7, their values land at 10 and 11.
    for (int variable : std::as_const(block.slotVariables))
        m_instanceValues.append(m_variables[variable].value);
    m_instances.append(instance);
}

// ---------------------------------------------------------------- output

bool MiniTemplator::generate(QString &out)
{
    if (!m_parseSucceeded)
        return fail(ErrorBase, QStringLiteral("Template not valid."));
    // Added this late, the main block picks up the final values of its variables. A second output
    // finds the instance already there, so changes made in between do not reach the page's own
    // references until ResetData.
    if (m_blocks[0].instanceCount == 0)
        addInstance(0);
    // Output moves the cursors forward, so they go back to the first instance here and a page can
    // be written more than once.
    for (Block &block : m_blocks)
        block.cursor = block.firstInstance;
    out.reserve(m_template.size() + m_template.size() / 2);
    // -1 matches the parentOrdinal that addInstance gives a block without a parent.
    return writeBlockInstances(0, -1, out);
}

bool MiniTemplator::writeBlockInstances(int blockNumber, int parentOrdinal, QString &out)
{
    Block &block = m_blocks[blockNumber];
    while (block.cursor >= 0) {
        const int instance = block.cursor;
        const int owner = m_instances[instance].parentOrdinal;
        if (owner < parentOrdinal)
            return fail(ErrorBase, QStringLiteral("MiniTemplator: Program logic error 2."));
        // The cursor stays on this instance for the next call. Instances added after the last one
        // of their parent are never written.
        if (owner > parentOrdinal)
            break; // belongs to a later instance of the parent
        if (!writeInstance(instance, out))
            return false;
        m_blocks[blockNumber].cursor = m_instances[instance].next;
    }
    return true;
}

bool MiniTemplator::writeInstance(int instanceNumber, QString &out)
{
    const Instance instance = m_instances[instanceNumber];
    const Block &block = m_blocks[instance.block];
    const QStringView text(m_template);
    const int referenceCount = int(m_references.size());
    const int blockCount = int(m_blocks.size());
    const int contentsEnd = block.contentsEnd;
    int position = block.contentsBegin;
    // Negative when the block has no references of its own, in which case the walk below looks at
    // child blocks alone.
    int nextReference = block.firstReference;
    // Blocks are numbered in text order, so the children of a block can only come after it.
    int nextBlock = instance.block + 1;
    for (;;) {
        int limit = contentsEnd;
        enum { None, VariableKind, BlockKind } kind = None;
        if (nextReference >= 0 && nextReference < referenceCount) {
            const int begin = m_references[nextReference].begin;
            // Behind position lie references that an already written child block has dealt with,
            // or that stand inside the block's own command.
            if (begin < position) {
                ++nextReference;
                continue;
            }
            if (begin < limit) {
                limit = begin;
                kind = VariableKind;
            }
        }
        if (nextBlock < blockCount) {
            const int begin = m_blocks[nextBlock].begin;
            // Skips blocks nested deeper in a child that is already done; that child's own call
            // has written them.
            if (begin < position) {
                ++nextBlock;
                continue;
            }
            // limit may already be the next reference, so the nearer of the two wins. With a
            // reference at 30 and a child at 12, the limit drops to 12, the text before it is
            // copied and the child is written next.
            if (begin < limit) {
                limit = begin;
                kind = BlockKind;
            }
        }
        if (limit > position)
            out.append(text.mid(position, limit - position));
        // Neither a reference nor a block lies before the end of the contents, and the text up to
        // there has just been copied.
        if (kind == None)
            return true;
        if (kind == VariableKind) {
            const Reference &ref = m_references[nextReference];
            if (ref.block != instance.block)
                return fail(ErrorBase, QStringLiteral("MiniTemplator: Program logic error 4."));
            // Reads the copy made when the instance was added, not the variable's current value.
            // It goes in as it is; escaping is up to whoever set it.
            out.append(m_instanceValues[instance.valuesBegin + ref.slot]);
            position = ref.end;
            ++nextReference;
        } else {
            if (m_blocks[nextBlock].parent != instance.block)
                return fail(ErrorBase, QStringLiteral("MiniTemplator: Program logic error 3."));
            if (!writeBlockInstances(nextBlock, instance.ordinal, out))
                return false;
            // Jumps over the child's source text whether or not it had instances, so a block that
            // was never added disappears from the page.
            position = m_blocks[nextBlock].end;
            ++nextBlock;
        }
    }
}

QString MiniTemplator::GenerateOutputToString()
{
    m_error = {};
    QString out;
    generate(out); // a failure keeps what was written; the error stays in lastError()
    return out;
}

bool MiniTemplator::GenerateOutputToFile(const QString &FileName)
{
    m_error = {};
    // exists() follows links, so a link whose target is gone is noticed only by the second test.
    if (QFileInfo::exists(FileName) || QFileInfo(FileName).isSymLink()) {
        QFile old(FileName);
        if (!old.remove())
            return fail(ErrorBase,
                        QStringLiteral("Error while deleting old version of %1. %2").arg(FileName, old.errorString()));
    }
    QFile file(FileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(ErrorBase, QStringLiteral("Unable to open file %1. %2").arg(FileName, file.errorString()));

    QString out;
    const bool generated = generate(out);
    const MiniTemplatorError generationError = m_error;
    bool written = true;
    // After a failed generation out holds the part written up to that point, and this part still
    // goes to the file.
    if (!out.isEmpty())
        written = file.write(out.toUtf8()) >= 0;
    // Buffered data may fail only when it is flushed. flush stands first in the expression so that
    // it also runs after a failed write.
    written = file.flush() && written;
    file.close();
    if (file.error() != QFileDevice::NoError)
        written = false;
    // A generation error is reported ahead of a write error when both occur.
    if (!generated)
        return fail(generationError.number,
                    QStringLiteral("Error while writing file %1. %2").arg(FileName, generationError.text));
    if (!written)
        return fail(ErrDeviceIO, QStringLiteral("Error while writing file %1. %2").arg(FileName, file.errorString()));
    return true;
}

QString MiniTemplator::EscapeHtml(const QString &s)
{
    QString out;
    out.reserve(s.size() + s.size() / 8);
    // One pass over the characters, so the & of an inserted entity is not escaped again. Text that
    // is already escaped does change: its & becomes &amp; once more. Both kinds of quote are
    // replaced, so the result fits an attribute value in either.
    for (const QChar c : s) {
        switch (c.unicode()) {
        case u'<': out += QLatin1String("&lt;"); break;
        case u'>': out += QLatin1String("&gt;"); break;
        case u'&': out += QLatin1String("&amp;"); break;
        case u'\'': out += QLatin1String("&#39;"); break;
        case u'"': out += QLatin1String("&#34;"); break;
        default: out += c; break;
        }
    }
    return out;
}
