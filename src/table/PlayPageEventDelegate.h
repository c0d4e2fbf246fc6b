#pragma once
// How the card table reports to the play page. The table does not own its delegate and skips
// every call when it has none.

#include <string>

#include "table/GameTypes.h"

namespace vorlane {

class PlayPageEventDelegate {
public:
    virtual void requestShowNotifyDlgWithText(const std::string& text) = 0;
    virtual void showOrHideThinkingLabel(bool show) = 0;
    // The table always passes true first; the page does not consult it.
    virtual void notifyGameWinToMainPage(bool over, GameOverType type) = 0;
    virtual void updateMoveNumLabel(int moves) = 0;
    virtual void updateMoveNumberLabel(const std::string& text) = 0;
    virtual void showOrHideToolbar() = 0;

protected:
    ~PlayPageEventDelegate() = default;
};

}  // namespace vorlane
