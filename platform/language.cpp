#include "platform/language.h"

#include "platform/texts.h"
#include "platform/settings.h"

#include <QApplication>
#include <QEvent>
#include <QTranslator>

namespace {

const TTextSetting LanguageSetting{"general/language", "ja"};
// Where earlier versions' files hold it, read back under another name.
const TTextSetting LegacyLanguageSetting{"General/language", "ja"};

Language Current = Language::Japanese;
QTranslator* English = nullptr;

std::string TranslateForRules(const char* context, const char* source)
{
    return QCoreApplication::translate(context, source).toStdString();
}

} // namespace

Language LoadLanguage()
{
    const TSettings& settings = GameSettings();
    const TTextSetting& setting = settings.Contains(LanguageSetting.Key) ? LanguageSetting : LegacyLanguageSetting;
    return settings.Value(setting) == QStringLiteral("en") ? Language::English : Language::Japanese;
}

void SaveLanguage(Language language)
{
    GameSettings().SetValue(LanguageSetting, language == Language::English ? QStringLiteral("en") : QStringLiteral("ja"));
    GameSettings().Save();
}

void ApplyLanguage(Language language)
{
    SetTextTranslator(TranslateForRules);
    // Read at the first switch to English: a game in Japanese never needs it.
    if (language == Language::English && !English) {
        English = new QTranslator(qApp);
        if (!English->load(QStringLiteral(":/i18n/korvantis_en.qm")))
            qWarning("The English translation is missing from the resources.");
    }
    Current = language;
    // Removing or installing the translator posts every window a language
    // change, on which each one sets its words again (the forms' style
    // sheets too: English names Latin faces). They are delivered here, so
    // that the switch is complete when this returns.
    if (English)
        QCoreApplication::removeTranslator(English);
    if (language == Language::English)
        QCoreApplication::installTranslator(English);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

Language CurrentLanguage() { return Current; }

QString HelpFileName()
{
    return Current == Language::English ? QStringLiteral("Korvantis-en.hlp") : QStringLiteral("Korvantis.hlp");
}

QString NameText(const std::string& name) { return QString::fromStdString(TranslateName(name)); }
