/*
 * Asks the player for a campaign number and explains what is wrong with an entry that is none.
 * AskCampaignNumber shows a dialog, has NumberEntryProblem judge the text, and either returns the
 * parsed number or reports the problem and asks again. Checking and parsing both normalise the
 * entry first, so they judge the same text.
 */
#include "campaign/numberentry.h"

#include "campaign/rules/campaignnumber.h"
#include "platform/languagefonts.h"
#include "platform/messagebox.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QLineEdit>

namespace {

// Full-width digits, as a Japanese input method types them, are digits too.
QString Normalised(const QString& entry) { return entry.normalized(QString::NormalizationForm_KC).trimmed(); }

} // namespace

QString NumberEntryProblem(const QString& entry)
{
    // Normalising turns "１２３" into "123" and drops spaces at either end before the parser sees the
    // text.
    switch (ParseCampaignNumber(Normalised(entry).toStdString()).Result) {
    case TNumberEntry::Valid:
        return {};
    case TNumberEntry::Empty:
        return QCoreApplication::translate("NumberEntry", "番号が入力されていません。1から999999999までの数字を入力してください。");
    case TNumberEntry::NotDigits:
        return QCoreApplication::translate("NumberEntry", "番号には数字だけを入力してください（1から999999999まで）。");
    case TNumberEntry::OutOfRange:
        return QCoreApplication::translate("NumberEntry", "番号は1から999999999までです。");
    }
    // The switch has no default; this covers a value outside the four cases.
    return {};
}

std::optional<std::uint32_t> AskCampaignNumber(QWidget* parent)
{
    // Declared outside the loop, so a refused entry reappears in the next dialog to be corrected.
    QString entry;
    for (;;) {
        QInputDialog dialog(parent);
        dialog.setObjectName(QStringLiteral("NumberEntry"));
        dialog.setWindowTitle(QCoreApplication::translate("NumberEntry", "番号で創業"));
        dialog.setLabelText(QCoreApplication::translate("NumberEntry", "戦いの番号（1～999999999）を入力してください："));
        dialog.setInputMode(QInputDialog::TextInput);
        dialog.setTextValue(entry);
        dialog.setOkButtonText(QCoreApplication::translate("NumberEntry", "創業"));
        dialog.setCancelButtonText(QCoreApplication::translate("NumberEntry", "取消"));
        ApplyLanguageFonts(&dialog);
        // Twenty characters are more than the nine digits of 999999999, so a number that is too
        // long can be entered and then explained.
        if (auto* edit = dialog.findChild<QLineEdit*>())
            edit->setMaxLength(20);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        entry = dialog.textValue();
        const QString problem = NumberEntryProblem(entry);
        if (problem.isEmpty())
            return ParseCampaignNumber(Normalised(entry).toStdString()).Number;
        Inform(problem);
    }
}

QString CampaignNumberText(std::uint32_t number)
{
    //: A campaign's number, as the window's title and the lists show it.
    return QCoreApplication::translate("NumberEntry", "番号 %1").arg(number);
}
