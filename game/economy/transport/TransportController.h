#pragma once
#include <memory>
#include <string>

#include "framework/core/root/VARNBehaviour.h"
#include "framework/core/triggers/Triggers.h"
#include "game/economy/transport/ITransport.h"

namespace FENK {

class TransportModel;

// The hub's owner of the transports, entered as Game::Transport when it awakes. From its first
// frame on it re-checks the transports' unlocking after every income object upgrade.
class TransportController : public VARN::VARNBehaviour {
 public:
  static constexpr const char* TRANSPORT_WINDOW = "TransportWindow";

  TransportController();
  ~TransportController() override;
  std::string TypeName() const override { return "TransportController"; }

  const ITransport& Model() const;
  bool Upgrade(const std::string& id);
  // False when windows cannot be shown.
  bool ShowTransportWindow();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnTrigger(VARN::Trigger trigger, const VARN::TriggerArgs& args);
  void UnregisterTriggers();

  std::unique_ptr<TransportModel> _transportModel;
  bool _triggersRegistered = false;
};

}  // namespace FENK
