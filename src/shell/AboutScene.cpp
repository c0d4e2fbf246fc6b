#include "shell/AboutScene.h"

#include <cmath>
#include <ctime>

#include "engine/core/Engine.h"
#include "host/HostBridge.h"
#include "shell/LocalizableUtil.h"
#include "widgets/HeaderLayer.h"
#include "widgets/ImageButton.h"
#include "widgets/InforNotifyLayer.h"
#include "shell/ImagePath.h"

namespace vorlane {

using namespace engine;

namespace {

constexpr float kIconGapBelowHeader = 200;
constexpr float kVersionGap = 15;
constexpr float kCopyrightGap = 40;
constexpr float kCopyright2Gap = 10;
constexpr float kSuggestionGap = 100;

std::string localized(const char* key) { return LocalizableUtil::getInstance()->getStringForKey(key); }

}  // namespace

Ref<Scene> AboutScene::createScene() {
  auto page = makeRef<AboutScene>();
  if (!page->initPage()) return nullptr;
  return makePageScene(page);
}

AboutScene* AboutScene::findIn(Node* scene) {
  if (scene == nullptr) return nullptr;
  if (auto* page = dynamic_cast<AboutScene*>(scene)) return page;
  for (const Ref<Node>& child : scene->children())
    if (auto* page = dynamic_cast<AboutScene*>(child.get())) return page;
  return nullptr;
}

std::string AboutScene::copyrightText(const std::string& format, int year) {
  std::string text = format;
  if (auto at = text.find("%d"); at != std::string::npos) text.replace(at, 2, std::to_string(year));
  return text;
}

int AboutScene::currentYear() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return 1970;
  return local.tm_year + 1900;
}

bool AboutScene::initPage() {
  if (!SceneBase2::init(SceneSwitchSlideFromLeft)) return false;
  setName("about");
  const Size visible = Engine::current()->visibleSize();
  const float s = visible.width < 1440 ? visible.width / 1440 : 1.0f;
  const auto fontSize = [s](float size) { return std::trunc(size * s); };

  header_ = HeaderLayer::create();
  if (!header_) return false;
  header_->setTitle(localized("SETTING_NAME_ABOUT"));
  header_->setBackSelector([this] { goback(this, TouchPhase::Ended); });
  header_->setPosition(0, visible.height - header_->contentSize().height);
  addChild(header_, 2);

  // Each item hangs below the previous one: y is the bottom of what is placed so far.
  float y = header_->position().y - kIconGapBelowHeader;
  icon_ = Sprite::create(getImagePathWidthName("icon.png"));
  if (icon_) {
    icon_->setName("icon");
    icon_->setScale(2);
    const float h = icon_->contentSize().height * 2;
    icon_->setPosition(visible.width / 2, y - h / 2);
    addChild(icon_, 1);
    iconButton_ = ImageButton::createButton({icon_->contentSize().width * 2, h}, "", "", [this] { iconClicked(); });
    if (iconButton_) {
      iconButton_->setName("icon-button");
      iconButton_->setPosition(icon_->position());
      addChild(iconButton_, 2);
    }
    y -= h;
  }

  const auto below = [&](const std::string& text, float gap, float size, Color colour, const char* name) {
    auto label = Label::create(text, fontSize(size), colour);
    label->setName(name);
    label->setAlignment(HAlign::Centre);
    label->setWrapWidth(visible.width - 100);
    const float h = label->contentSize().height;
    label->setPosition(visible.width / 2, y - gap - h / 2);
    addChild(label, 1);
    y -= gap + h;
    return label;
  };
  version_ = below(HostBridge::getAppVersionName(), kVersionGap, 54, kVersionColour, "version");
  copyright_ = below(copyrightText(localized("ABOUT_COPYRIGHT"), currentYear()), kCopyrightGap, 45, kVersionColour,
                     "copyright");
  copyright2_ = below(localized("ABOUT_COPYRIGHT2"), kCopyright2Gap, 45, kVersionColour, "copyright2");
  suggestion_ = below(localized("ABOUT_SUGGESTION"), kSuggestionGap, 60, {102, 102, 102, 255}, "suggestion");

  notifyLayer_ = InforNotifyLayer::create();
  if (notifyLayer_) addChild(notifyLayer_, static_cast<int>(kNoticeDepth));
  return true;
}

void AboutScene::iconClicked() {
  // FIXME: the hidden server test panel counts these taps; it comes with the online test uploads.
}

}  // namespace vorlane
