/*
 * Passes each drag and scroll event to the base ScrollRect before running the matching callback,
 * so a callback that reads the scroll state sees it with this event already handled.
 */
#pragma once
#include <functional>

#include "engine/ui/ScrollRect.h"

namespace VARN {

// A scroll view that tells its owner about each gesture after handling it as usual.
class CustomScrollRect : public engine::ScrollRect {
 public:
  std::string TypeName() const override { return "CustomScrollRect"; }

  // Each callback may stay unset: the handlers test it before the call, since calling an empty
  // std::function throws.
  std::function<void()> OnBeginDragAction;
  std::function<void()> OnDragAction;
  std::function<void()> OnEndDragAction;
  std::function<void()> OnScrollAction;

  void OnBeginDrag(engine::PointerEventData& data) override {
    ScrollRect::OnBeginDrag(data);
    if (OnBeginDragAction) OnBeginDragAction();
  }
  void OnDrag(engine::PointerEventData& data) override {
    ScrollRect::OnDrag(data);
    if (OnDragAction) OnDragAction();
  }
  void OnEndDrag(engine::PointerEventData& data) override {
    ScrollRect::OnEndDrag(data);
    if (OnEndDragAction) OnEndDragAction();
  }
  void OnScroll(engine::PointerEventData& data) override {
    ScrollRect::OnScroll(data);
    if (OnScrollAction) OnScrollAction();
  }
};

}  // namespace VARN
