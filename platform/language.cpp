#include "platform/language.h"

#include "platform/languages.h"
#include "platform/texts.h"
#include "platform/settings.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QTranslator>

namespace {

const TTextSetting LanguageSetting{"general/language", "ja"};
// Where earlier versions' files hold it, read back under another name.
const TTextSetting LegacyLanguageSetting{"General/language", "ja"};

QTranslator* Installed = nullptr;

std::string TranslateForRules(const char* context, const char* source)
{
    return QCoreApplication::translate(context, source).toStdString();
}

// Each translation is read at the first switch to its language: a game in
// Japanese never needs one.
QTranslator* TranslatorOf(const TLanguageRow& row)
{
    static QHash<QString, QTranslator*> loaded;
    const QString resource = row.TranslationResource();
    if (resource.isEmpty())
        return nullptr;
    if (QTranslator* translator = loaded.value(row.Code))
        return translator;
    auto* translator = new QTranslator(qApp);
    if (!translator->load(resource))
        qWarning("The translation %s is missing from the resources.", qPrintable(resource));
    loaded.insert(row.Code, translator);
    return translator;
}

} // namespace

const Language Language::Japanese{QStringLiteral("ja")};
const Language Language::English{QStringLiteral("en")};

namespace {
Language Current = Language::Japanese;
} // namespace

const TLanguageRow& Language::Row() const
{
    const TLanguageRow* row = FindLanguage(Id);
    return row ? *row : LanguageTable().front();
}

Language LanguageOfLocale(const QLocale& locale)
{
    QString code;
    switch (locale.language()) {
    case QLocale::Japanese:
        code = QStringLiteral("ja");
        break;
    case QLocale::English:
        code = QStringLiteral("en");
        break;
    case QLocale::Chinese: {
        static const QList<QLocale::Territory> traditional = {QLocale::Taiwan, QLocale::HongKong, QLocale::Macao};
        const bool isTraditional = locale.script() == QLocale::TraditionalChineseScript
                                   || (locale.script() != QLocale::SimplifiedChineseScript
                                       && traditional.contains(locale.territory()));
        code = isTraditional ? QStringLiteral("zh_TW") : QStringLiteral("zh_CN");
        break;
    }
    default:
        break;
    }
    return FindLanguage(code) ? Language(code) : Language::Japanese;
}

Language LoadLanguage()
{
    const TSettings& settings = GameSettings();
    if (!settings.Contains(LanguageSetting.Key) && !settings.Contains(LegacyLanguageSetting.Key)) {
        // KORVANTIS_SYSTEM_LOCALE stands in for the system's locale, so that
        // tests start the same way on every machine.
        const QString stand = qEnvironmentVariable("KORVANTIS_SYSTEM_LOCALE");
        return LanguageOfLocale(stand.isEmpty() ? QLocale::system() : QLocale(stand));
    }
    const TTextSetting& setting = settings.Contains(LanguageSetting.Key) ? LanguageSetting : LegacyLanguageSetting;
    const QString code = settings.Value(setting);
    return FindLanguage(code) ? Language(code) : Language::Japanese;
}

void SaveLanguage(const Language& language)
{
    GameSettings().SetValue(LanguageSetting, language.Code());
    GameSettings().Save();
}

void ApplyLanguage(const Language& language)
{
    SetTextTranslator(TranslateForRules);
    Current = FindLanguage(language.Code()) ? language : Language::Japanese;
    QTranslator* translator = TranslatorOf(Current.Row());
    // Removing or installing a translator posts every window a language
    // change, on which each one sets its words and its faces again. They
    // are delivered here, so that the switch is complete when this returns.
    if (Installed && Installed != translator)
        QCoreApplication::removeTranslator(Installed);
    if (translator && translator != Installed)
        QCoreApplication::installTranslator(translator);
    Installed = translator;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

Language CurrentLanguage() { return Current; }

QString HelpFileName() { return Current.Row().Manual; }

QString NameText(const std::string& name) { return QString::fromStdString(TranslateName(name)); }
