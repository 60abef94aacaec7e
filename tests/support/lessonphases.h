#pragma once

#include <QStringList>

#include <optional>

// The lesson's three phases, told apart by what the window shows: which of
// its controls are visible, and which are disabled.
enum class Phase { Input, Tetrads, Result };

inline const QList<Phase> allPhases = {Phase::Input, Phase::Tetrads, Phase::Result};

inline QStringList visibleIn(Phase phase)
{
    QStringList names = {"Label1", "Label2", "inDigit", "step1", "step2"};
    if (phase != Phase::Input)
        names << "Label3" << "Label4" << "Label6" << "tetr0" << "tetr1" << "tetr2" << "tetr3" << "d0" << "d1" << "d2"
              << "d3";
    if (phase == Phase::Result)
        names << "Label5" << "Label7" << "end" << "renew";
    names.sort();
    return names;
}

inline QStringList disabledIn(Phase phase)
{
    switch (phase) {
    case Phase::Input:
        return {"step2"};
    case Phase::Tetrads:
        return {"step1"};
    case Phase::Result:
        return {"step1", "step2"};
    }
    return {};
}

// The phase whose visible and disabled controls are exactly these (each
// list sorted), or none.
inline std::optional<Phase> phaseShowing(const QStringList &visible, const QStringList &disabled)
{
    for (const Phase phase : allPhases) {
        if (visible == visibleIn(phase) && disabled == disabledIn(phase))
            return phase;
    }
    return std::nullopt;
}
