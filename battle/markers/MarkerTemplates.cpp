/*
 * Fills marker, camera and route components from the JSON fields of a template. Each reader
 * handles one component type, and RegisterMarkers hands the readers to the template system. Plain
 * values go through Read, and references to other nodes go through ReadNode.
 */
#include "battle/BattleTemplates.h"
#include "battle/cameras/GyroscopeControl.h"
#include "battle/cameras/HeroShowCamera.h"
#include "battle/markers/BattleStateItem.h"
#include "battle/markers/BattleValueItem.h"
#include "battle/paths/PathEditor.h"
#include "engine/templates/NodeReferences.h"
#include "engine/templates/TemplateFields.h"

namespace {

using nlohmann::json;
using engine::TemplateAssetLookup;
using namespace engine::templatefields;

// The actor and the cameras are not read here; until they are set, the marker's LateUpdate returns
// early.
void readState(BattleStateItem& item, const json& f, const TemplateAssetLookup&) {
    ReadEnabled(item, f);
    Read(f, "m_height", item.m_height);
}

// The tweens are not read either, since InitTweens collects them from the object's children.
void readValue(BattleValueItem& item, const json& f, const TemplateAssetLookup&) {
    ReadEnabled(item, f);
    ReadNode(f, "mText", item.mText);
    ReadNode(f, "mImage", item.mImage);
    Read(f, "m_height", item.m_height);
    Read(f, "m_HP_Height", item.m_HP_Height);
    Read(f, "m_offset_x", item.m_offset_x);
}

void readShowCamera(HeroShowCamera& camera, const json& f, const TemplateAssetLookup&) {
    ReadEnabled(camera, f);
    Read(f, "focus", camera.focus);
    ReadNode(f, "focusCamera", camera.focusCamera);
    Read(f, "scale", camera.scale);
    ReadNode(f, "lookAtTarget", camera.lookAtTarget);
}

void readGyroscope(GyroscopeControl& gyro, const json& f, const TemplateAssetLookup&) {
    ReadEnabled(gyro, f);
    Read(f, "m_OffsetXFactor", gyro.m_OffsetXFactor);
    Read(f, "m_UpdateRate", gyro.m_UpdateRate);
    Read(f, "m_GyroFactor", gyro.m_GyroFactor);
    Read(f, "m_GyroMaxY", gyro.m_GyroMaxY);
    Read(f, "Speed", gyro.Speed);
}

// The route's points are absent here because PathEditor::Start gathers them from the DotType
// components below the object.
void readPath(PathEditor& path, const json& f, const TemplateAssetLookup&) {
    ReadEnabled(path, f);
    ReadNode(f, "footprint", path.footprint);
    ReadNode(f, "boat", path.boat);
    Read(f, "smoothness", path.smoothness);
    Read(f, "time", path.time);
    Read(f, "stepLength", path.stepLength);
    Read(f, "footprintCount", path.footprintCount);
    Read(f, "waitForFrame", path.waitForFrame);
}

// DotType derives directly from Component, not from ScriptBehaviour, and no enabled flag is read
// for it.
void readDot(DotType& dot, const json& f, const TemplateAssetLookup&) { Read(f, "isSeaArea", dot.isSeaArea); }

}  // namespace

// The readers are local to this file, so a new one takes effect only once it is added here. The
// component type follows from the reader's first parameter.
void battletemplates::RegisterMarkers() {
    RegisterReader(&readState);
    RegisterReader(&readValue);
    RegisterReader(&readShowCamera);
    RegisterReader(&readGyroscope);
    RegisterReader(&readPath);
    RegisterReader(&readDot);
}
