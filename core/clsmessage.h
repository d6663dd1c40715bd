#pragma once
// The numbered message catalogue: message-box texts with their box styles,
// and short display texts (test-type names, fact kinds, remarks, transfer
// states, instructions of the interactive questions).

#include <QString>

class clsMessage
{
public:
    // Box styles used by the catalogue (the platform's flag encoding).
    enum Style : qint32 {
        StyleOk = 0,
        StyleStop = 16,        // stop icon, OK
        StyleYesNo = 36,       // question icon, Yes/No, Yes the default
        StyleInfo = 64,        // information icon, OK
        StyleYesNoDefNo = 292, // question icon, Yes/No, No the default
    };

    // The text of a message; an unknown number gives an empty text. buttontype
    // is set only for numbers that carry a style, and to 16 for every
    // negative number; otherwise it keeps the caller's value.
    QString msg(qint32 msgID, qint32 &buttontype) const;
    QString msg(qint32 msgID) const;

    // Shows the message in a modal box (title empty: the default caption) and
    // returns the button pressed: OK 1, Yes 6, No 7; 0 when no box was shown.
    qint16 showMessage(qint32 sid, const QString &title = QString()) const;

    // Grade 1 to 6 of a score on the 0 to 1000 scale.
    qint16 getImageNumber(qint32 score) const;
    // "Work Hard", "Good", "Excellent" or "Perfection".
    QString getRemark(qint32 score) const;
    // "1st" to "9th" for 1 to 9, else "one of the".
    QString getsetno(qint16 testno) const;
    // The question text without the instruction sentences that old
    // interactive questions carried in it.
    QString removeinstruction(const QString &ls_online) const;
    // The instruction of an interactive question type; empty in review.
    QString smInstruction(qint16 moduleType, qint16 reviewMode) const;
};

clsMessage &gclsMessage();
void resetGclsMessage();
