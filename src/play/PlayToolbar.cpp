/*
 * Lays out a row of four equal buttons and passes each press on to a delegate. A table pairs every
 * button's name and wording with the delegate method it calls, so the loop treats them all alike.
 */
#include "play/PlayToolbar.h"

namespace vorlane {

using namespace engine;

Ref<PlayToolbar> PlayToolbar::create(float width, ToolbarLayerDelegate* delegate,
                                     const std::function<std::string(const std::string&)>& text) {
  return makeRef<PlayToolbar>(width, delegate, text);
}

PlayToolbar::PlayToolbar(float width, ToolbarLayerDelegate* delegate,
                         const std::function<std::string(const std::string&)>& text)
    : delegate_(delegate) {
  setName("toolbar");
  setContentSize({width, kHeight});
  struct Item {
    const char* name;
    const char* key;
    const char* fallback;  // the strings table may not carry every button yet
    void (ToolbarLayerDelegate::*action)();
  };
  static const Item items[4] = {
      {"newgame", "MAIN_PAGE_BTN_NEW_GAME", "New game", &ToolbarLayerDelegate::toolbarLayerNewGame},
      {"restart", "GAME_RESULT_RESTART", "Restart", &ToolbarLayerDelegate::toolbarLayerRestart},
      {"undo", "TOOLBAR_UNDO", "Undo", &ToolbarLayerDelegate::toolbarLayerUndo},
      {"hint", "TOOLBAR_HINT", "Hint", &ToolbarLayerDelegate::toolbarLayerHint},
  };
  // The 4 here, the table's size and the loop bound must change together. A width of 400 gives
  // slots of 100, with buttons 70 wide centred at 50, 150, 250 and 350.
  const float slot = width / 4;
  for (int i = 0; i < 4; ++i) {
    const Item& item = items[i];
    // With no lookup function, or an empty answer from it, the fallback wording is used.
    std::string words = text ? text(item.key) : std::string();
    if (words.empty()) words = item.fallback;
    buttons_[i] = TextButton::createButton({slot - 30, kHeight - 30}, words, {40, 90, 60, 220},
                                           {255, 255, 255, 255}, 56, [this, action = item.action](Node*) {
                                             // Tested at each press: without a delegate the
                                             // buttons show but do nothing.
                                             if (delegate_) (delegate_->*action)();
                                           });
    // The script command tapnode finds a button by this name.
    buttons_[i]->setName(item.name);
    buttons_[i]->setPosition(slot * (i + 0.5f), kHeight / 2);
    addChild(buttons_[i]);
  }
}

}  // namespace vorlane
