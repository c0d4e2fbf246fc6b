#pragma once
// The rules page: four titled sections under a small picture of the table, drawn with the real
// table geometry and card pictures, on the table background. The picture and its captions
// follow the side of the free cells, and the page follows theme changes while it is open.
//
//   HelpScene::show();   // from anywhere: the menu's rules item, F1

#include <memory>
#include <vector>

#include "engine/core/Label.h"
#include "engine/core/ScrollView.h"
#include "engine/core/Sprite.h"
#include "shell/SceneBase2.h"
#include "storage/StoreSettings.h"
#include "table/BoardUtil.h"
#include "table/Card.h"
#include "table/view/CardNode.h"

namespace vorlane {

class HelpScene : public SceneBase2 {
 public:
  static constexpr float kHeaderHeight = 240;
  static constexpr float kBoardHeight = 600;
  static constexpr float kSideInset = 80;  // the picture and the text boxes are this much narrower
  // A wide window keeps the table and the text at the play page's widest, centred.
  static constexpr float kContentWidthCap = 1440;
  static constexpr engine::Color kText{238, 238, 238, 255};

  static engine::Ref<engine::Scene> createScene();
  // Pushes the rules page on the running pages, unless it is already on top.
  static void show();
  static HelpScene* findIn(engine::Node* scene);
  const char* kind() const override { return "HelpScene"; }
  void cleanup() override;
  // A resized window lays the page out again.
  void visibleSizeDidChange() override;
  // The up and down arrows scroll the page, as the wheel does.
  void onKeyReleased(int keyCode) override;

  // The cards of the picture, column by column, row 0 first.
  static const std::vector<std::vector<const char*>>& sampleColumns();

  const BoardUtil& util() const { return util_; }
  engine::ScrollView* scrollView() const { return scroll_.get(); }
  engine::Node* boardPicture() const { return boardPicture_.get(); }
  engine::Label* freeCellCaption() const { return freeCellCaption_.get(); }
  engine::Label* stackCaption() const { return stackCaption_.get(); }
  engine::Sprite* background() const { return background_.get(); }
  const std::vector<engine::Ref<CardNode>>& cardNodes() const { return cardNodes_; }

 private:
  bool initPage();
  void layoutPage();
  void loadBackground();
  void layoutBackground();
  void buildHeader();
  void buildContent();
  // Places the cell pictures and cards by the geometry and the captions by the side setting.
  void layoutBoardPicture();
  void reloadCardFaces();

  float scale_ = 1;
  float contentWidth_ = 0;  // the visible width, at most kContentWidthCap
  StoreTableSettings settings_;
  BoardUtil util_;
  engine::Ref<engine::Sprite> background_;
  engine::Ref<engine::Node> header_;
  engine::Ref<engine::ScrollView> scroll_;
  engine::Ref<engine::Node> boardPicture_;
  std::vector<engine::Ref<engine::Sprite>> cellSprites_;  // four free cells, then four foundations
  std::vector<std::unique_ptr<Card>> cards_;
  std::vector<engine::Ref<CardNode>> cardNodes_;
  std::vector<std::pair<int, int>> cardPlaces_;  // column and row of each card
  engine::Ref<engine::Label> freeCellCaption_, stackCaption_;
};

}  // namespace vorlane
