// qmtool settings-header --out FILE --key K --ws-user U --ws-password P --db-password D
// qmtool mkdb --out FILE --password D SQLFILE...
// qmtool mkworkgroup --out FILE --password D --user U --user-password P [--iterations N]

#include "core/credentialcipher.h"
#include "platform/dao/builder.h"
#include "platform/numbers.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QStringList>
#include <cstdio>

namespace {

int usage()
{
    std::fputs("usage: qmtool settings-header|mkdb|mkworkgroup [options]\n", stderr);
    return 2;
}

struct Args {
    QHash<QString, QString> opts;
    QStringList rest;
};

Args parse(const QStringList &argv)
{
    Args a;
    for (int i = 0; i < argv.size(); ++i) {
        const QString &s = argv.at(i);
        if (s.startsWith(QLatin1String("--")) && i + 1 < argv.size())
            a.opts.insert(s.mid(2), argv.at(++i));
        else
            a.rest << s;
    }
    return a;
}

QByteArray cArray(const QString &name, const QString &value)
{
    QByteArray out = "inline constexpr char " + name.toLatin1() + "[] = {";
    for (char c : value.toLatin1())
        out += QByteArray::number(int(quint8(c))) + ",";
    out += "0};\n";
    return out;
}

int settingsHeader(const Args &a)
{
    const QString key = a.opts.value("key");
    if (key.size() != 16)
        return usage();
    clsCredentialCipher cipher(key);
    QByteArray text = "// Generated at build time. Scrambled values only.\n#pragma once\nnamespace buildsettings {\n";
    text += cArray("cipherKey", key);
    text += cArray("wsUserScrambled", cipher.scramble3(a.opts.value("ws-user")));
    text += cArray("wsPasswordScrambled", cipher.scramble2(a.opts.value("ws-password")));
    text += cArray("dbPasswordScrambled", cipher.scramble2(a.opts.value("db-password")));
    text += "}\n";
    QFile old(a.opts.value("out"));
    if (old.open(QIODevice::ReadOnly) && old.readAll() == text)
        return 0; // unchanged: keep the time stamp, avoid a rebuild
    old.close();
    QSaveFile f(a.opts.value("out"));
    if (!f.open(QIODevice::WriteOnly))
        return 1;
    f.write(text);
    return f.commit() ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString cmd = args.takeFirst();
    const Args a = parse(args);
    QString error;
    if (cmd == QLatin1String("settings-header"))
        return settingsHeader(a);
    if (cmd == QLatin1String("mkdb")) {
        if (!dao::buildDatabaseFromFiles(a.opts.value("out"), a.opts.value("password"), a.rest, &error)) {
            std::fprintf(stderr, "qmtool: %s: %s\n", qPrintable(a.opts.value("out")), qPrintable(error));
            return 1;
        }
        return 0;
    }
    if (cmd == QLatin1String("mkworkgroup")) {
        const std::optional<qint32> iterations = platform::wholeNumber<qint32>(a.opts.value("iterations", "20000"));
        if (!iterations || *iterations < 1) {
            std::fprintf(stderr, "qmtool: --iterations must be a whole number above 0\n");
            return 1;
        }
        if (!dao::buildWorkgroup(a.opts.value("out"), a.opts.value("password"),
                                 {{a.opts.value("user"), a.opts.value("user-password")}}, *iterations, &error)) {
            std::fprintf(stderr, "qmtool: %s: %s\n", qPrintable(a.opts.value("out")), qPrintable(error));
            return 1;
        }
        return 0;
    }
    return usage();
}
