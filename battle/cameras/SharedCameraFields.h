/*
 * Copies the shared settings from one camera to another of the same type, for the CloneOnto of
 * BattleCamera and WarCamera. Runtime state such as mCamera is left out, so a copy must be set up
 * before use.
 */
#pragma once

// The settings both framing cameras carry under the same names.
template <class C>
void CopySharedCameraFields(const C& from, C& to) {
    to.AngleXMin = from.AngleXMin;
    to.AngleXMax = from.AngleXMax;
    to.HeightMin = from.HeightMin;
    to.HeightMax = from.HeightMax;
    to.CameraAngleY1 = from.CameraAngleY1;
    to.CameraAngleY2 = from.CameraAngleY2;
    to.Margin = from.Margin;
    to.layers = from.layers;
    to.MoveSpeedMin = from.MoveSpeedMin;
    to.MoveSpeedMax = from.MoveSpeedMax;
    to.MoveMagnitudeMin = from.MoveMagnitudeMin;
    to.MoveMagnitudeMax = from.MoveMagnitudeMax;
    to.HeightMoveSpeed = from.HeightMoveSpeed;
    to.FieldOfView = from.FieldOfView;
    to.FarClipPlane = from.FarClipPlane;
}
