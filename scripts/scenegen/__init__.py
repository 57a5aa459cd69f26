"""Scene-file writing shared by the place generators (scripts/make-house, scripts/make-garden): the JSON writer and
primitive helpers, the shared materials, the HUD and the player root with its pets, camera rig and level controller.

A generator names the game classes its scene uses with `use_game_classes`; `comp` leaves out any of them that
`--platform-only` took away (AVAILABLE.clear()).
"""
from .writer import *  # noqa: F401,F403
from .materials import *  # noqa: F401,F403
from .hud import *  # noqa: F401,F403
from .player import *  # noqa: F401,F403
