#pragma once
// The page the program shows until the play page exists: the table background and a card
// table that deals a numbered deal (deal 1, or the one named by VORLANE_DEAL), with a move
// counter at the top. Scripts can deal another deal ("deal N") and write the live layout as
// layout text ("layout FILE").

#include <optional>
#include <string>

#include "engine/core/Label.h"
#include "engine/core/Layer.h"
#include "table/PlayPageEventDelegate.h"
#include "table/view/BoardLayer.h"

namespace vorlane::engine {
class ScriptCommands;
}

namespace vorlane {

class TablePage : public engine::Scene, public PlayPageEventDelegate {
public:
    // Space above the board, for the counter (and later the play page's header).
    static constexpr float kHeaderHeight = 160;

    static engine::Ref<TablePage> createScene();
    TablePage();
    const char* kind() const override { return "Scene"; }
    void cleanup() override;

    BoardLayer* board() const { return board_.get(); }
    // Deals numbered deal `number` with the dealing animation; false when there is none.
    bool deal(int number);
    // The deal VORLANE_DEAL names, or none when it is unset; an unreadable value is an error.
    static std::optional<int> dealFromEnvironment(std::string& error);
    static void addScriptCommands(engine::ScriptCommands& commands);

    // PlayPageEventDelegate.
    void requestShowNotifyDlgWithText(const std::string& text) override;
    void showOrHideThinkingLabel(bool show) override;
    void notifyGameWinToMainPage(bool over, GameOverType type) override;
    void updateMoveNumLabel(int moves) override;
    void updateMoveNumberLabel(const std::string& text) override;
    void showOrHideToolbar() override;

private:
    void showBackground();

    engine::Ref<engine::Sprite> background_;
    engine::Ref<engine::Label> moves_;
    engine::Ref<BoardLayer> board_;
};

}  // namespace vorlane
