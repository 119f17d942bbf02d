// The controls of the main window that follow its size: the two input boxes, the label over the
// function box and the Plot button.
#pragma once

void layoutMovingControls(int clientWidth, int clientHeight);
