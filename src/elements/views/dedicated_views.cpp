/*
 * Turns a layer kind into a newly built view for one cell, so that callers need only the LayerItem
 * interface and not the headers of the concrete classes. One switch maps a kind to a class, and
 * the caller owns the result. The views for glass boxes and lamp sockets read the board in their
 * constructors, so the board's records have to be in place before this is called for them.
 */
#include "elements/views/dedicated_views.h"

#include "elements/views/block_views.h"
#include "elements/views/box_views.h"
#include "elements/views/charge_views.h"
#include "elements/views/colour_views.h"
#include "elements/views/counter_views.h"
#include "elements/views/glass_box_view.h"
#include "elements/views/lamp_socket_view.h"
#include "elements/views/moving_piece_views.h"
#include "elements/views/notebook_view.h"

namespace lh {

// A new kind needs its case here as well as its class. Because of the default branch, a compiler's
// check for unhandled enum values will not point out one that was left out; it just yields an
// empty pointer.
std::unique_ptr<LayerItem> CreateDedicatedView(UseLayerType kind, Position position) {
  switch (kind) {
    case UseLayerType::Duck:
      return std::make_unique<LayerItemDuck>(position);
    case UseLayerType::Robot:
      return std::make_unique<LayerItemRobot>(position);
    case UseLayerType::Supply:
      return std::make_unique<LayerItemSupply>(position);
    case UseLayerType::GlassBox:
      return std::make_unique<LayerItemGlassBox>(position);
    case UseLayerType::Flower:
      return std::make_unique<LayerItemFlower>(position);
    case UseLayerType::SafeBox:
      return std::make_unique<LayerItemSafeBox>(position);
    case UseLayerType::Candle:
      return std::make_unique<LayerItemCandle>(position);
    case UseLayerType::GrowGrass:
      return std::make_unique<LayerItemGrowGrass>(position);
    case UseLayerType::SnowMaker:
      return std::make_unique<LayerItemSnowMaker>(position);
    case UseLayerType::Palette:
      return std::make_unique<LayerItemPalette>(position);
    case UseLayerType::Machine:
      return std::make_unique<LayerItemMachine>(position);
    case UseLayerType::Obelisk:
      return std::make_unique<LayerItemObelisk>(position);
    case UseLayerType::Frame:
      return std::make_unique<LayerItemFrame>(position);
    case UseLayerType::IceBox:
      return std::make_unique<LayerItemIceBox>(position);
    case UseLayerType::HardMachine:
      return std::make_unique<LayerItemHardMachine>(position);
    case UseLayerType::FruitBox:
      return std::make_unique<LayerItemFruitBox>(position);
    case UseLayerType::Fridge:
      return std::make_unique<LayerItemFridge>(position);
    case UseLayerType::JuiceBox:
      return std::make_unique<LayerItemJuiceBox>(position);
    case UseLayerType::ScrollPainting:
      return std::make_unique<LayerItemScrollPainting>(position);
    case UseLayerType::LampSocket:
      return std::make_unique<LayerItemLampSocket>(position);
    case UseLayerType::Notebook:
      return std::make_unique<LayerItemNotebook>(position);
    // The spelling differs between the kind and its class, so a search for one does not find the
    // other.
    case UseLayerType::Susliks:
      return std::make_unique<LayerItemSuslicks>(position);
    case UseLayerType::ColorMachine:
      return std::make_unique<LayerItemColorMachine>(position);
    case UseLayerType::CupsBox:
      return std::make_unique<LayerItemCupsBox>(position);
    case UseLayerType::ExplodeBox:
      return std::make_unique<LayerItemExplodeBox>(position);
    case UseLayerType::ChocolateBig:
      return std::make_unique<LayerItemChocolateBig>(position);
    case UseLayerType::ChocolateMedium:
      return std::make_unique<LayerItemChocolateMedium>(position);
    case UseLayerType::BlueBasket:
      return std::make_unique<LayerItemBlueBasket>(position);
    // Here too the class name departs from the pattern of the kind's name.
    case UseLayerType::Crucible:
      return std::make_unique<LyaerItemCrucibleBox>(position);
    case UseLayerType::BandTape:
      return std::make_unique<LayerItemBandTape>(position);
    case UseLayerType::FourFlower:
      return std::make_unique<LayerItemFourFlower>(position);
    // Carpet, Curtain and Foam, among others, have view classes but no case here, so an empty
    // result does not mean that the kind is invalid. The caller has to test for it before use.
    default:
      return nullptr;
  }
}

}  // namespace lh
