#pragma once

// The settings both framing cameras carry under the same names, from their culling layers to
// their far clip.
template <class C>
void CopySharedCameraFields(const C& from, C& to) {
    to.layers = from.layers;
    to.MoveSpeedMin = from.MoveSpeedMin;
    to.MoveSpeedMax = from.MoveSpeedMax;
    to.MoveMagnitudeMin = from.MoveMagnitudeMin;
    to.MoveMagnitudeMax = from.MoveMagnitudeMax;
    to.HeightMoveSpeed = from.HeightMoveSpeed;
    to.FieldOfView = from.FieldOfView;
    to.FarClipPlane = from.FarClipPlane;
}
