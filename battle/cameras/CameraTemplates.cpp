/*
 * Fills the two framing cameras from the JSON fields of an object template. Each reader takes the
 * enabled flag and its camera's own settings, then passes the camera to readSharedFields for the
 * settings both types have. RegisterCameras hands the readers over and is called from
 * RegisterBattleTemplates.
 */
#include "battle/BattleTemplates.h"
#include "battle/cameras/BattleCamera.h"
#include "battle/cameras/WarCamera.h"
#include "engine/templates/TemplateFields.h"

namespace {

using nlohmann::json;
using engine::TemplateAssetLookup;
using namespace engine::templatefields;

// The settings both cameras carry under the same names.
template <class C>
void readSharedFields(C& camera, const json& fields) {
    // The list matches the one in CopySharedCameraFields. A new shared setting belongs in both, or
    // it would load from a template and be lost in a clone.
    Read(fields, "AngleXMin", camera.AngleXMin);
    Read(fields, "AngleXMax", camera.AngleXMax);
    Read(fields, "HeightMin", camera.HeightMin);
    Read(fields, "HeightMax", camera.HeightMax);
    Read(fields, "CameraAngleY1", camera.CameraAngleY1);
    Read(fields, "CameraAngleY2", camera.CameraAngleY2);
    Read(fields, "Margin", camera.Margin);
    Read(fields, "layers", camera.layers);
    Read(fields, "MoveSpeedMin", camera.MoveSpeedMin);
    Read(fields, "MoveSpeedMax", camera.MoveSpeedMax);
    Read(fields, "MoveMagnitudeMin", camera.MoveMagnitudeMin);
    Read(fields, "MoveMagnitudeMax", camera.MoveMagnitudeMax);
    Read(fields, "HeightMoveSpeed", camera.HeightMoveSpeed);
    Read(fields, "FieldOfView", camera.FieldOfView);
    Read(fields, "FarClipPlane", camera.FarClipPlane);
}

// The asset lookup is part of the reader's signature; a camera's settings refer to no assets, so
// it stays unnamed.
void readBattleCamera(BattleCamera& camera, const json& fields, const TemplateAssetLookup&) {
    ReadEnabled(camera, fields);
    Read(fields, "InitHeight", camera.InitHeight);
    Read(fields, "centerOffset", camera.centerOffset);
    readSharedFields(camera, fields);
}

void readWarCamera(WarCamera& camera, const json& fields, const TemplateAssetLookup&) {
    ReadEnabled(camera, fields);
    Read(fields, "InitOffset", camera.InitOffset);
    readSharedFields(camera, fields);
}

}  // namespace

void battletemplates::RegisterCameras() {
    RegisterReader(&readBattleCamera);
    RegisterReader(&readWarCamera);
}
