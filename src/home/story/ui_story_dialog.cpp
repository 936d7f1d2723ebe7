#include "home/story/ui_story_dialog.h"

#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/game_debug.h"
#include "framework/localization/localization_manager.h"
#include "framework/ui/image_components.h"
#include "framework/util/app_extensions.h"
#include "home/story/story_manager.h"
#include "home/story/text_mesh_writer_effect.h"
#include "platform/anim/animator.h"
#include "platform/scene/node.h"
#include "platform/ui/box.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "resources/game_audio_manager.h"
#include "shell/data/local_user.h"

namespace lh {
namespace {

using CacheLevel = StateObjectPool::CacheLevel;

constexpr const char* kSlotNames[] = {"HeadL1", "HeadL2", "HeadR1", "HeadR2"};
constexpr const char* kContinueSound = "sound_button2";
constexpr Color kSpeakerLight{1, 1, 1, 1};
constexpr Color kListenerShade{0.72f, 0.68f, 0.86f, 1};

StateObjectPool& Pool() {
  return App::Instance->CurentState()->Pool;
}

/// The value of "show" and the number of the "changeHead" triggers: a slot counts from 1.
int SlotNumber(RolePos pos) {
  return static_cast<int>(pos) + 1;
}

void MoveVertically(Ref<Node> node, float by) {
  if (const Ref<Box> box = node ? node->Get<Box>() : nullptr) {
    box->SetAnchoredPosition(box->AnchoredPosition() + Vec2(0, by));
  }
}

}  // namespace

void UIStoryDialog::Init(Ref<Node> root) {
  transform = root;
  animator = root->Get<Animator>();
  BindParts();
  FitToScreen();
}

void UIStoryDialog::BindParts() {
  background = AppExtensions::FindTransform(transform, "HeadBG");
  bgCenter = AppExtensions::FindTransform(background, "Center");
  bgLeft = AppExtensions::FindTransform(background, "Left");
  bgRight = AppExtensions::FindTransform(background, "Right");
  roleContent = AppExtensions::FindTransform(transform, "Heads");
  roleFront = AppExtensions::FindTransform(transform, "HeadsFront");
  bottom = AppExtensions::FindTransform(transform, "Bottom");
  topRoot = AppExtensions::FindTransform(transform, "TopRoot");
  textDialog = AppExtensions::FindComponent<Text>(transform, "DialogTxt");
  dialogWriterEffect = AppExtensions::FindComponent<TextMeshWriterEffect>(transform, "DialogTxt");
  for (size_t slot = 0; slot < roleColors.size(); ++slot) {
    roleColors[slot] = AppExtensions::FindComponent<RawImageColor>(transform, kSlotNames[slot]);
  }
  textName = AppExtensions::FindComponent<Text>(transform, "Name");
  buttonSkip = AppExtensions::FindComponent<Button>(transform, "SkipBtn");
  buttonContinue = AppExtensions::FindComponent<Button>(transform, "NextBtn");
  AppExtensions::AddListener(buttonSkip, Callback(this, &UIStoryDialog::OnClickSkip));
  AppExtensions::AddListener(buttonContinue, Callback(this, &UIStoryDialog::OnClickContinue));
}

/// The design is scaled down to a narrower screen, never up, and spans the screen in its own units. What a taller
/// screen has beyond the design's height goes between the upper and the lower parts; on a wider one the skip button
/// comes down, out of the way of the screen's rounded corner and camera.
void UIStoryDialog::FitToScreen() {
  const Ref<Node> parent = transform->Parent();
  const Ref<Box> parentBox = parent ? parent->Get<Box>() : nullptr;
  const Ref<Box> rootBox = transform->Get<Box>();
  if (!parentBox || !rootBox) {
    return;
  }
  const Vec2 screen = parentBox->Size();
  const float scale = screen.x / kDesignWidth;
  if (scale < 1) {
    transform->SetLocalScale({scale, scale, 1});
  }
  rootBox->SetSize(screen / scale);
  const float spare = (screen.y / scale - kDesignHeight) * 0.5f;
  if (spare > 0) {
    for (const Ref<Node>& upper : {background, topRoot}) {
      MoveVertically(upper, spare);
    }
    for (const Ref<Node>& lower :
         {roleContent, roleFront, bottom, buttonContinue ? buttonContinue->GetNode() : nullptr}) {
      MoveVertically(lower, -spare);
    }
  } else if (spare < 0 && buttonSkip) {
    MoveVertically(buttonSkip->GetNode(), spare);
  }
}

void UIStoryDialog::SetDialog(RolePos rolePos, const std::string& dialogText, Role role, const std::string& sHead) {
  textDialog->SetText(StoryManager::Instance ? StoryManager::Instance->GetStoryLocalization(dialogText) : dialogText);
  dialogWriterEffect->StartEffect();
  nextRolePos = rolePos;
  const auto slot = static_cast<size_t>(rolePos);
  if (role != currentRole[slot]) {
    currentRole[slot] = role;
    currentHead[slot] = sHead;
    // The animation brings the new character in, and asks for its head at its key frame.
    animator->SetTrigger("changeHead" + std::to_string(SlotNumber(rolePos)));
    return;
  }
  if (animator->IsInState(kNameLayer, "init")) {
    animator->CrossFade(kNameLayerName + EnumName(rolePos), 0, kNameLayer);
  }
  if (sHead != currentHead[slot]) {
    SetHead(rolePos, currentRole[slot], sHead);
  }
  ShowSpeaker(rolePos);
}

void UIStoryDialog::SetHead(RolePos pos, Role role, const std::string& sHead) {
  if (role == Role::None) {
    return;
  }
  const Ref<RawImageColor> slot = Slot(pos);
  AppExtensions::DestroyChildren(slot->GetNode());
  const std::string name = nameTitle + EnumName(role) + nameSplit + sHead;
  const Ref<Node> head = Pool().CreatePrefab(name, slot->GetNode(), CacheLevel::NoRelease);
  if (!head) {
    GameDebug::LogError("UIStoryDialog", "未找到角色头像" + name);
    return;
  }
  slot->image_list = head->GetAllBelow<Image>(Inactive::Include);
  const auto index = static_cast<size_t>(pos);
  currentRole[index] = role;
  currentHead[index] = sHead;
}

void UIStoryDialog::SetBG(DialogBGPos bgPos, const std::string& bg) {
  for (const Ref<Node>& area : {bgCenter, bgLeft, bgRight}) {
    AppExtensions::DestroyChildren(area);
  }
  const Ref<Node> area = bgPos == DialogBGPos::Center ? bgCenter : bgPos == DialogBGPos::Left ? bgLeft : bgRight;
  const Ref<Node> picture = Pool().CreatePrefab(bg, area, CacheLevel::NoCache);
  if (const Ref<Box> box = picture ? picture->Get<Box>() : nullptr) {
    box->SetAnchoredPosition({0, 0});
  }
}

/// The player's own name is shown as it was typed: the name plate reads no markup.
void UIStoryDialog::SetName(Role role) {
  const std::string& nickName = LocalUser::Current().NickName;
  if (role == Role::NPC1 && !nickName.empty()) {
    textName->SetText(nickName);
    return;
  }
  textName->SetText(LocalizationManager::GetLocalizationStr(EnumName(role) + "_Name"));
}

void UIStoryDialog::RefreshName() {
  SetName(SpeakingRole());
}

void UIStoryDialog::OnHeadChange(RolePos pos) {
  const auto slot = static_cast<size_t>(pos);
  SetHead(pos, currentRole[slot], currentHead[slot]);
  ShowSpeaker(pos);
}

/// The speaking head is drawn over the others, and in full light; the others listen in the dusk.
void UIStoryDialog::ShowSpeaker(RolePos pos) {
  animator->SetInteger("show", SlotNumber(pos));
  for (size_t slot = 0; slot < roleColors.size(); ++slot) {
    if (roleColors[slot]) {
      roleColors[slot]->color = slot == static_cast<size_t>(pos) ? kSpeakerLight : kListenerShade;
    }
  }
  if (const Ref<Node> holder = Slot(pos)->GetNode()->Parent()) {
    holder->MakeLastSibling();
  }
}

void UIStoryDialog::Close() {
  animator->SetTrigger("move_out");
  animator->SetTrigger("nameMoveOut");
  animator->SetTrigger("bgMoveOut");
  animator->SetInteger("show", -1);
  AppExtensions::SetActive(buttonSkip, false);
}

void UIStoryDialog::CloseEnd() {
  transform->SetActive(false);
}

void UIStoryDialog::Destroy() {
  transform->Destroy();
}

void UIStoryDialog::OnClickContinue() {
  if (dialogWriterEffect->IsActive()) {
    dialogWriterEffect->Finish();
    return;
  }
  if (const Action next = std::exchange(onContinue, nullptr)) {
    next();
  }
  GameAudioManager::PlaySound(kContinueSound);
}

void UIStoryDialog::OnClickSkip() {
  static const Action skip = [] {
    if (StoryManager::Instance) {
      StoryManager::Instance->SkipCurrentStory();
    }
  };
  Close();
  if (StoryManager::Instance) {
    StoryManager::Instance->SetOnDialogClose(skip);
  }
}

void UIStoryDialog::ConfirmSkip() {
  OnClickSkip();
}

}  // namespace lh
