// qmtool settings-header --out FILE --key K --ws-user U --ws-password P --db-password D
// qmtool mkdb --out FILE --password D [--key-form raw|passphrase] SQLFILE...
// qmtool mkworkgroup --out FILE --password D --user U --user-password P [--iterations N] [--key-form raw|passphrase]
//
// The files the program ships are its own: they are written with the raw key
// of the password (the default, --key-form raw), which opens without a key
// derivation. --key-form passphrase keys a file with the password itself, as
// the maker keys the packages it sells (the loopback site's packages).

#include "core/credentialcipher.h"
#include "platform/dao/builder.h"
#include "platform/dao/keys.h"
#include "platform/numbers.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QStringList>
#include <cstdio>
#include <optional>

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

// The text that keys a file made with the password, in the form asked for;
// none (and a message) for a form that is neither.
std::optional<QString> fileKey(const Args &a)
{
    const QString password = a.opts.value("password");
    const QString form = a.opts.value("key-form", "raw");
    if (form == QLatin1String("passphrase"))
        return password;
    if (form == QLatin1String("raw") && !password.isEmpty())
        return QString::fromLatin1(dao::rawKeyText(dao::rawKeyFor(password)));
    std::fprintf(stderr, "qmtool: --key-form must be raw or passphrase, and raw needs a --password\n");
    return std::nullopt;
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
    // The raw key the program's own files are written with, made here once
    // so that the program derives no key when it opens them.
    const QByteArray rawKey = dao::rawKeyFor(a.opts.value("db-password"));
    text += cArray("dbRawKeyScrambled", cipher.scramble2(QString::fromLatin1(rawKey.toHex())));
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
        const std::optional<QString> key = fileKey(a);
        if (!key)
            return 1;
        if (!dao::buildDatabaseFromFiles(a.opts.value("out"), *key, a.rest, &error)) {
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
        const std::optional<QString> key = fileKey(a);
        if (!key)
            return 1;
        if (!dao::buildWorkgroup(a.opts.value("out"), *key, {{a.opts.value("user"), a.opts.value("user-password")}},
                                 *iterations, &error)) {
            std::fprintf(stderr, "qmtool: %s: %s\n", qPrintable(a.opts.value("out")), qPrintable(error));
            return 1;
        }
        return 0;
    }
    return usage();
}
