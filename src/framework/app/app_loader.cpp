/*
 * Turns the engine's callbacks into calls on the one application object. `Configure` fills the
 * build settings, `OnWake` subscribes to pause and quit, and `Start` makes the application and
 * hands it this loader. Until `Start` has made it, frames, pauses and the quit signal are dropped.
 */
#include "framework/app/app_loader.h"

#include <stdexcept>
#include <utility>

#include "platform/scene/attributes.h"
#include "platform/scene/loop.h"

namespace lh {

void AppLoader::Configure(const Attributes& attributes) {
  attributes.Read("version", Version);
  attributes.Read("build", BuildVersionNum);
  attributes.Read(
      "server", BundleServerType,
      {{"Local", RemoteServerType::Local}, {"Test", RemoteServerType::Test}, {"Release", RemoteServerType::Release}});
  attributes.Read("develop", DevelopPackage);
  attributes.Read("lowDevice", DebugLowDevice);
}

void AppLoader::OnWake() {
  Loop::OnPause().Add(this, &AppLoader::OnApplicationPause);
  Loop::OnQuit().Add(this, &AppLoader::OnApplicationQuit);
}

void AppLoader::Start() {
  // A derived loader has to override `CreateApp`: the base one returns null, and the start then
  // throws.
  m_app = CreateApp();
  if (!m_app) {
    throw std::logic_error("Please create app!");
  }
  IsEditorMode = false;
  m_app->Init(this);
}

void AppLoader::Update() {
  if (m_app) {
    m_app->Update();
  }
}

void AppLoader::OnApplicationPause(bool pause) {
  // The engine's first call only reports that the game has started, and comes before there is an application.
  if (!std::exchange(m_firestLoad, false) && m_app) {
    m_app->Pause(pause);
  }
}

void AppLoader::OnApplicationQuit() {
  if (m_app) {
    m_app->Quit();
  }
}

}  // namespace lh
