/*
 * Fills the shared ConfigRegistry with the classes a board is built from, each under a text key
 * equal to its class name. Link and skill classes come from their own lists, which are run first;
 * the rest are bound here one by one. Configuration and code then ask for an object by key, as
 * AdvancedEmitter does for its pieces, so registration has to be finished before the first such
 * request. A new board class needs both its header above and a line below.
 */
#include "GameEx/Components/BoardClasses.h"

#include "GameEx/Components/Colliders/BoxCollider.h"
#include "GameEx/Components/Colliders/CircleCollider.h"
#include "GameEx/Components/Colliders/EdgeChainCollider.h"
#include "GameEx/Components/Impulsers/CircleImpulser.h"
#include "GameEx/Components/LinkClasses.h"
#include "GameEx/Components/Selectors/BoxSelector.h"
#include "GameEx/Components/Selectors/CircleSelector.h"
#include "GameEx/Components/Selectors/ColorSelector.h"
#include "GameEx/Components/Selectors/TotalSelector.h"
#include "GameEx/Components/Skills/SkillClasses.h"
#include "GameEx/Components/Sugars/AddMoveSugar.h"
#include "GameEx/Components/Sugars/BarrierSugar.h"
#include "GameEx/Components/Sugars/BombSugar.h"
#include "GameEx/Components/Sugars/BossSugar.h"
#include "GameEx/Components/Sugars/ChocolateSugar.h"
#include "GameEx/Components/Sugars/ChocolateSugarManager.h"
#include "GameEx/Components/Sugars/CocoSugar.h"
#include "GameEx/Components/Sugars/ColorfulManager.h"
#include "GameEx/Components/Sugars/ColorfulSugar.h"
#include "GameEx/Components/Sugars/ConchSugar.h"
#include "GameEx/Components/Sugars/CrossSugar.h"
#include "GameEx/Components/Sugars/FanSugar.h"
#include "GameEx/Components/Sugars/FenceSugar.h"
#include "GameEx/Components/Sugars/FractureManager.h"
#include "GameEx/Components/Sugars/FrameSugar.h"
#include "GameEx/Components/Sugars/GiftSugar.h"
#include "GameEx/Components/Sugars/GiftSugarManager.h"
#include "GameEx/Components/Sugars/IceSugar.h"
#include "GameEx/Components/Sugars/KeySugar.h"
#include "GameEx/Components/Sugars/LightningSugar.h"
#include "GameEx/Components/Sugars/LineSugar.h"
#include "GameEx/Components/Sugars/MoveableIceSugar.h"
#include "GameEx/Components/Sugars/NormalSugar.h"
#include "GameEx/Components/Sugars/PandaSugar.h"
#include "GameEx/Components/Sugars/RandomSugar.h"
#include "GameEx/Components/Sugars/RewardBagSugar.h"
#include "GameEx/Components/Sugars/RewardBagSugarManager.h"
#include "GameEx/Components/Sugars/SoilSugar.h"
#include "GameEx/Components/Sugars/TimingBombManager.h"
#include "GameEx/Components/Sugars/TimingBombSugar.h"
#include "GameEx/Components/Sugars/TransformSugar.h"
#include "GameEx/Components/Sugars/TransformSugarManager.h"
#include "GameEx/Components/Visuals/AddMoveSugarVisual.h"
#include "GameEx/Components/Visuals/BarrierSugarVisual.h"
#include "GameEx/Components/Visuals/BossSugarVisual.h"
#include "GameEx/Components/Visuals/ChocolateSugarVisual.h"
#include "GameEx/Components/Visuals/CocoSugarVisual.h"
#include "GameEx/Components/Visuals/ColorfulSugarVisual.h"
#include "GameEx/Components/Visuals/ConchSugarVisual.h"
#include "GameEx/Components/Visuals/FanSugarVisual.h"
#include "GameEx/Components/Visuals/GiftSugarVisual.h"
#include "GameEx/Components/Visuals/IceSugarVisual.h"
#include "GameEx/Components/Visuals/KeySugarVisual.h"
#include "GameEx/Components/Visuals/MoveableIceSugarVisual.h"
#include "GameEx/Components/Visuals/NormalSugarVisual.h"
#include "GameEx/Components/Visuals/PandaSugarVisual.h"
#include "GameEx/Components/Visuals/RandomSugarVisual.h"
#include "GameEx/Components/Visuals/RewardBagSugarVisual.h"
#include "GameEx/Components/Visuals/SoilSugarVisual.h"
#include "GameEx/Components/Visuals/SpecialSugarVisual.h"
#include "GameEx/Components/Visuals/TimingBombSugarVisual.h"
#include "GameEx/Components/Visuals/TransformSugarVisual.h"
#include "GameEx/Resources/ConfigRegistry/ConfigRegistry.h"

// The compiler checks the class in the angle brackets but not the text beside it: a misspelt key
// still builds and shows only when something asks for the right one at run time. Keep both
// spellings the same, and change a key only together with the data that names it.
void BoardClasses::register_all() {
    LinkClasses::register_all();
    SkillClasses::register_all();
    // The same instance that AdvancedEmitter asks through is_registered(). A special piece whose
    // key is not bound there is logged and not made, so a line lost from this list makes a piece
    // stay away instead of stopping the game.
    ConfigRegistry& registry = ConfigRegistry::get_instance();
    registry.register_class<BoxSelector>("BoxSelector");
    registry.register_class<CircleSelector>("CircleSelector");
    registry.register_class<ColorSelector>("ColorSelector");
    registry.register_class<TotalSelector>("TotalSelector");
    // Only the three concrete colliders get a key. Their base, Collider, has a protected
    // constructor that wants a finished body, so it can't be made by itself.
    registry.register_class<CircleCollider>("CircleCollider");
    registry.register_class<BoxCollider>("BoxCollider");
    registry.register_class<EdgeChainCollider>("EdgeChainCollider");
    registry.register_class<CircleImpulser>("CircleImpulser");
    // AdvancedEmitter asks the factory for this key by a fixed name and, unlike for special
    // pieces, without checking first that it is registered.
    registry.register_class<NormalSugar>("NormalSugar");
    registry.register_class<FrameSugar>("FrameSugar");
    registry.register_class<BarrierSugar>("BarrierSugar");
    // A visual has a key of its own, apart from its piece: binding "NormalSugar" alone does not
    // make "NormalSugarVisual" known.
    registry.register_class<NormalSugarVisual>("NormalSugarVisual");
    registry.register_class<BarrierSugarVisual>("BarrierSugarVisual");
    // These four pieces have no visual keys named after them in this list. As an example of the
    // way from data to object, an emitter entry with the type "BombSugar" passes is_registered()
    // because of this line, and the factory is then asked for the same text.
    registry.register_class<BombSugar>("BombSugar");
    registry.register_class<CrossSugar>("CrossSugar");
    registry.register_class<LineSugar>("LineSugar");
    registry.register_class<LightningSugar>("LightningSugar");
    registry.register_class<SpecialSugarVisual>("SpecialSugarVisual");
    registry.register_class<ColorfulSugar>("ColorfulSugar");
    registry.register_class<ColorfulManager>("ColorfulManager");
    registry.register_class<ColorfulSugarVisual>("ColorfulSugarVisual");
    registry.register_class<RandomSugar>("RandomSugar");
    registry.register_class<RandomSugarVisual>("RandomSugarVisual");
    registry.register_class<TransformSugar>("TransformSugar");
    registry.register_class<TransformSugarManager>("TransformSugarManager");
    registry.register_class<TransformSugarVisual>("TransformSugarVisual");
    // From here the pieces come first, then the managers, then the visuals in the order of their
    // pieces, so a piece and its visual stand some lines apart. When adding or removing one, look
    // for its partner further down.
    registry.register_class<IceSugar>("IceSugar");
    registry.register_class<ConchSugar>("ConchSugar");
    registry.register_class<SoilSugar>("SoilSugar");
    registry.register_class<MoveableIceSugar>("MoveableIceSugar");
    registry.register_class<ChocolateSugar>("ChocolateSugar");
    registry.register_class<PandaSugar>("PandaSugar");
    registry.register_class<KeySugar>("KeySugar");
    registry.register_class<TimingBombSugar>("TimingBombSugar");
    // FenceSugar, like FrameSugar above, has no visual key in this list.
    registry.register_class<FenceSugar>("FenceSugar");
    registry.register_class<FractureManager>("FractureManager");
    registry.register_class<ChocolateSugarManager>("ChocolateSugarManager");
    registry.register_class<TimingBombManager>("TimingBombManager");
    registry.register_class<IceSugarVisual>("IceSugarVisual");
    registry.register_class<ConchSugarVisual>("ConchSugarVisual");
    registry.register_class<SoilSugarVisual>("SoilSugarVisual");
    registry.register_class<MoveableIceSugarVisual>("MoveableIceSugarVisual");
    registry.register_class<ChocolateSugarVisual>("ChocolateSugarVisual");
    registry.register_class<PandaSugarVisual>("PandaSugarVisual");
    registry.register_class<KeySugarVisual>("KeySugarVisual");
    registry.register_class<TimingBombSugarVisual>("TimingBombSugarVisual");
    // The piece and the manager that go with this visual are bound at the end of the list.
    registry.register_class<RewardBagSugarVisual>("RewardBagSugarVisual");
    registry.register_class<BossSugar>("BossSugar");
    registry.register_class<BossSugarVisual>("BossSugarVisual");
    registry.register_class<AddMoveSugar>("AddMoveSugar");
    registry.register_class<AddMoveSugarVisual>("AddMoveSugarVisual");
    registry.register_class<CocoSugar>("CocoSugar");
    registry.register_class<CocoSugarVisual>("CocoSugarVisual");
    registry.register_class<GiftSugar>("GiftSugar");
    registry.register_class<GiftSugarVisual>("GiftSugarVisual");
    registry.register_class<GiftSugarManager>("GiftSugarManager");
    registry.register_class<FanSugar>("FanSugar");
    registry.register_class<FanSugarVisual>("FanSugarVisual");
    registry.register_class<RewardBagSugar>("RewardBagSugar");
    registry.register_class<RewardBagSugarManager>("RewardBagSugarManager");
}
