// The page's layout: background, status bar, toolbar and the table, sized to the visible area.

#include "play/PlayScene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "shell/AppParam.h"
#include "shell/AudioHelper.h"
#include "shell/ImagePath.h"
#include "shell/LocalizableUtil.h"
#include "shell/ThemeChoice.h"
#include "storage/FcUserDefault.h"
#include "storage/PreferenceKeys.h"
#include "storage/StoreSettings.h"
#include "table/SolverHintSource.h"
#include "table/view/NumberedDeals.h"
#include "widgets/PageHeaderLayer.h"

namespace vorlane {

using namespace engine;

namespace {

constexpr Color kStatusText{255, 255, 255, 255};

const StoreTableSettings& storeSettings() {
  static const StoreTableSettings settings;
  return settings;
}

}  // namespace

float PlayScene::fanFloor() const {
  // Just above the toolbar, which sits 20 above the banner.
  const float pixelScale = Engine::current()->pixelScale();
  const float banner = AppParam::getInstance()->getBannerHeight();
  return (pixelScale > 0 ? banner / pixelScale : banner) + 20 + ToolbarLayer::kHeight * scale_ + 10;
}

void PlayScene::placeColumn() {
  const Size visible = Engine::current()->visibleSize();
  boardWidth_ = std::min(static_cast<int>(visible.width), kDesignWidthCap);
  scale_ = visible.width < kDesignWidthCap ? visible.width / kDesignWidthCap : 1.0f;
  // A window wider than high shows the table as a column in the middle, the header, status
  // bar and toolbar spanning the table rather than the window's far edges. Its cards are as
  // large as the height allows for a column of kLandscapeFanCards; longer ones close up.
  if (visible.width > visible.height) {
    const float room = visible.height - (kHeaderHeight + kStatusBarHeight) * scale_ - kBoardGapBelowStatusBar - fanFloor();
    // Card width, height and fan step per board width, as the table lays them out.
    const float card = (1 - 72.0f / 1440) / 8;
    const float perWidth = card * (2 * 244.0f / 174 + (kLandscapeFanCards - 1) * 92.0f / 174);
    const float fitting = (room - 40) / perWidth;
    boardWidth_ = static_cast<int>(std::clamp(fitting, static_cast<float>(kDesignWidthCap), visible.width * 0.96f));
    columnWidth_ = static_cast<float>(boardWidth_);
    columnLeft_ = static_cast<float>(static_cast<int>((visible.width - columnWidth_) / 2));
  } else {
    columnWidth_ = visible.width;
    columnLeft_ = 0;
  }
}

void PlayScene::loadBackground() {
  const std::string file = getImagePathWidthName(themeBackgroundImage());
  const Size visible = Engine::current()->visibleSize();
  if (backgroundSprite_) backgroundSprite_->removeFromParent();
  backgroundSprite_ = Sprite::create(file);
  if (!backgroundSprite_) return;
  // Cover the page whatever its shape, cutting off what does not fit.
  const Size picture = backgroundSprite_->contentSize();
  if (picture.width > 0 && picture.height > 0) {
    backgroundSprite_->setScale(std::max(visible.width / picture.width, visible.height / picture.height));
  }
  backgroundSprite_->setPosition(visible.width / 2, visible.height / 2);
  backgroundSprite_->setName("background");
  addChild(backgroundSprite_, -1);
}

void PlayScene::buildStatusBar() {
  const Size visible = Engine::current()->visibleSize();
  const float height = kStatusBarHeight * scale_;
  const float headerHeight = answerHeader_ ? answerHeader_->contentSize().height : kHeaderHeight * scale_;
  statusBar_ = ColorLayer::create({0, 0, 0, 76}, {columnWidth_, height});
  statusBar_->setName("statusbar");
  statusBar_->setPosition(columnLeft_, visible.height - headerHeight - height);
  addChild(statusBar_, 4);

  timerLayer_ = TimerLayer::create([this] { pauseGame(); }, height, scale_);
  timerLayer_->setPosition(40, 0);
  statusBar_->addChild(timerLayer_);

  moveLabel_ = Label::create("", 36 * scale_, kStatusText);
  moveLabel_->setName("moves");
  moveLabel_->setAnchorPoint({1, 0.5f});
  moveLabel_->setPosition(columnWidth_ - 40, height / 2);
  statusBar_->addChild(moveLabel_);

  levelLabel_ = Label::create("", 36 * scale_, kStatusText);
  levelLabel_->setName("level");
  levelLabel_->setPosition(columnWidth_ / 2, height / 2);
  statusBar_->addChild(levelLabel_);

  thinkingLabel_ = Label::create(localized("THINKING_LABEL_TITLE"), 36, kStatusText);
  thinkingLabel_->setName("thinking");
  thinkingLabel_->setPosition(columnLeft_ + columnWidth_ / 2, statusBar_->position().y - 32);
  thinkingLabel_->setVisible(false);
  addChild(thinkingLabel_, 4);

  if (feature_ == FeatureBrowse) {
    // Only the step counter means anything on the answer page.
    timerLayer_->enableTimer(false);
    timerLayer_->setVisible(false);
    levelLabel_->setVisible(false);
  }
}

void PlayScene::setToolbar(ToolbarType type) {
  toolbar_ = ToolbarLayer::create(type, this, columnWidth_);
  // It sits 20 above the advertising banner, whose height is in device pixels.
  const float pixelScale = Engine::current()->pixelScale();
  const float banner = AppParam::getInstance()->getBannerHeight();
  toolbar_->setPosition(columnLeft_, (pixelScale > 0 ? banner / pixelScale : banner) + 20);
  addChild(toolbar_, 5);
  // The answer toolbar never folds away.
  if (type != ToolbarPlaying) return;

  foldSprite_ = Sprite::create(getImagePathWidthName("fold.png"));
  if (foldSprite_) {
    foldSprite_->setName("fold");
    foldSprite_->setScale(scale_);
    foldSprite_->setPosition(columnLeft_ + columnWidth_ / 2, toolbar_->position().y + toolbar_->contentSize().height / 2);
    foldSprite_->setVisible(false);
    addChild(foldSprite_, 5);
  }
}

void PlayScene::buildBoard() {
  const Size visible = Engine::current()->visibleSize();
  BoardLayerOptions options;
  options.settings = &storeSettings();
  options.dealSource = numberedDeal;
  options.imagePath = getImagePathWidthName;
  options.textLookup = [this](const std::string& key) {
    std::string text = localized(key);
    return text.empty() ? key : text;
  };
  options.playSound = [](const char* name) { AudioHelper::sharedInstance()->playSound(name); };
  // English words are longer: its buttons are wider.
  options.alertButtonWidth = currentLanguage() == 2 ? 400 : 300;
  options.autoMoveTiming = {[] { return AppParam::getInstance()->getAutoMoveTime(); },
                            [] { AppParam::getInstance()->setShortAutoMoveTime(); },
                            [] { AppParam::getInstance()->setStandardAutoMoveTime(); }};
  const float gap = feature_ == FeatureBrowse ? kAnswerBoardGapBelowStatusBar : kBoardGapBelowStatusBar;
  const float height = statusBar_->position().y - gap;
  const float x = static_cast<float>(static_cast<int>((visible.width - boardWidth_) / 2));
  board_ = BoardLayer::create({x, 0}, {static_cast<float>(boardWidth_), height}, this, options);
  board_->setFontScale(scale_);
  // No card hides under the toolbar: a column too long for the room closes up its fan.
  board_->model().setFanFloor(fanFloor());
  if (feature_ != FeatureBrowse) board_->model().setHintSource(std::make_unique<SolverHintSource>());
  addChild(board_, 1);
}

}  // namespace vorlane
