#pragma once

// Autosave files for the tests of the autosave: a folder of a test's own,
// files as the game writes them, and the messages the game tells about them.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <vector>

namespace AutosaveTexts {
inline const QString CannotRead = QStringLiteral("保存されていた戦いの記録が壊れているため、続きから始めることができません。");
inline const QString Newer = QStringLiteral("保存されていた戦いの記録は、この版より新しいKorvantisで保存されたものです。");
inline const QString CannotSave = QStringLiteral("戦いの記録を保存できません。");
inline const QString OtherGame = QStringLiteral("別のKorvantisが起動しています。");
inline const QString CannotSaveSettings = QStringLiteral("設定と戦績を保存できません。");
inline const QString Replace =
    QStringLiteral("中断した戦いの記録が残っています。新しく始めると、その記録は上書きされます。よろしいですか？");
} // namespace AutosaveTexts

// Points the autosave at a fresh folder, or the one given, for as long as it lives.
class AutosaveFolderScope {
public:
    AutosaveFolderScope();
    explicit AutosaveFolderScope(const QString& folder);
    ~AutosaveFolderScope();
    AutosaveFolderScope(const AutosaveFolderScope&) = delete;
    AutosaveFolderScope& operator=(const AutosaveFolderScope&) = delete;

    QString Path() const { return Dir.path(); }

private:
    QString Previous;
    QTemporaryDir Dir;
};

// Writes the whole file, failing the test when it cannot.
void WriteBytes(const QString& path, const QByteArray& bytes);
QByteArray ToBytes(const std::vector<std::uint8_t>& bytes);
// A fresh campaign's file, as the game would write it.
QByteArray FreshSave(std::uint8_t player, std::uint64_t randomState);
// Sets the body's size and the checksum after a change to the bytes.
void Reseal(QByteArray& file);
// Of `texts`, those that begin with `head`.
QStringList Starting(const QStringList& texts, const QString& head);
// The refused files set aside in `folder`.
QStringList SetAside(const QString& folder);
