#pragma once

#include <QString>
#include <cstdint>
#include <optional>

class QWidget;

// ﾌｧｲﾙ → 番号で創業: asks for a campaign number until the player gives a
// valid one (each wrong entry told why) or cancels.
std::optional<std::uint32_t> AskCampaignNumber(QWidget* parent);

// Why an entry is no campaign number, for the player; empty when it is one.
QString NumberEntryProblem(const QString& entry);

// "番号 123456789": a campaign's number as the windows show it.
QString CampaignNumberText(std::uint32_t number);
