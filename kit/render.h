#pragma once
// Renderer state, projection set-ups and matrices.
#include "types.h"

void ofSetColor(float gray);
void ofSetColor(float gray, float a);
void ofSetColor(float r, float g, float b);
void ofSetColor(float r, float g, float b, float a);
void ofSetColor(const ofColor& c);
void ofSetColor(const ofColor& c, float a);

void ofBackground(float gray, float a = 255);
void ofBackground(float r, float g, float b, float a = 255);

void ofEnableAlphaBlending();
void ofEnableAntiAliasing();
void ofEnableDepthTest();
void ofDisableDepthTest();
void ofSetLineWidth(float w);
void ofFill();

void ofSetupScreenOrtho(float w = -1, float h = -1, float nearDist = -1, float farDist = 1);
void ofSetupScreenPerspective(float w = -1, float h = -1, float fovDeg = 60, float nearDist = 0, float farDist = 0);

void ofTranslate(float x, float y, float z = 0);
void ofRotateX(float deg);
void ofRotateY(float deg);
void ofRotateZ(float deg);
void ofRotate(float deg, float x, float y, float z);
void ofScale(float x, float y, float z = 1);
void ofPushMatrix();
void ofPopMatrix();

void ofDrawSphere(float x, float y, float z, float r);
void ofDrawSphere(const ofVec3f& p, float r);

namespace kit {
// Alpha blending whose alpha channel accumulates: colour as ofEnableAlphaBlending sets it,
// alpha (1, 1 - source alpha), so each layer adds its own alpha to what remains of the old.
// Global state until ofEnableAlphaBlending puts the plain factors back.
void enableAlphaAccumulation();
ofColor currentColor();  // the colour last set through ofSetColor
ofColor backgroundColor();
float lineWidth();
}  // namespace kit
