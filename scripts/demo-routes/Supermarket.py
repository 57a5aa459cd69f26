#!/usr/bin/env python3
# The Supermarket demo, retimed against the game: scripts/demo-routes/Supermarket.py [OUT] (default content/scripts/Supermarket.input).
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from route import Route
r = Route('Supermarket', (0, 14))
r.leg('Ring the bell at the checkout: the checkout lady jumps.', (-7.7, 12.6), (-7.7, 10.75, 0.75), press=2.5)
r.leg('Round the counter end to the till, which throws out its notes.', (-6.0, 11.6), (-6.0, 7.8), (-7.2, 7.8, 0.75), press=2.5)
r.leg('Set off the fire alarm by the wall.', (-6.0, 6.2), (-12.5, 4.0), (-14.3, 4.0, 0.75), press=2.5)
r.leg('Paw the flour sacks into a cloud.', (-10.0, 4.4), (-10.0, 2.6, 0.95), press=2.5)
r.leg('Lap up the coffee on the sample table.', (-4.0, 4.6), (-4.0, 2.8, 0.9), press=3.5)
r.leg('Paw the first cereal stack and the rest topple like dominoes.', (-1.0, 5.6), (-1.0, 3.55, 0.75), press=3.0)
r.leg('Pop the toilet roll pyramid.', (2.0, 4.9), (2.0, 2.6, 0.85), press=2.5)
r.leg('A ride on the aeroplane by the door.', (6.0, 10.2), (6.0, 13.0, 1.45), press=8.6)
r.leg('The trolley ride round the last aisle.', (11.5, 7.6), (11.5, 10.0, 1.15), press=14.6)
r.leg('Money from the cash machine.', (12.6, 6.0), (14.3, 6.0, 0.9), press=2.5)
r.leg('Through the milk cartons, which the girl by the drinks does not like.', (8.0, 4.6), (8.0, 1.8))
r.leg('Down the east aisle to the big boxes, and paw one over.', (11.0, 2.4), (11.0, -6.0), (13.8, -6.0, 1.05), press=2.5)
r.leg('A donut and a free sample at the back counters.', (11.0, -13.4), (10.0, -13.4), (10.0, -16.0, 0.95), press=3.5)
r.leg(None, (4.0, -13.4), (4.0, -16.0, 0.95), press=3.5)
r.leg('Open a freezer, then chase the mouse into its hole.', (-8.0, -13.4), (-8.0, -16.2, 1.05), press=2.5)
r.leg(None, (-10.5, -14.5), (-13.0, -14.5, 0.75), press=3.0)
r.leg('Up past the tin cans by the shopper, who does not like the clatter.', (-12.3, -11.5), (-12.3, -8.6))
r.finish(
    '# The Supermarket demo: ring the checkout bell (the checkout lady jumps), empty the till, set off the fire alarm,\n'
    '# paw the flour, lap the coffee, topple the cereal stacks, pop the toilet rolls, ride the aeroplane and a trolley,\n'
    '# take cash from the machine, knock the milk by the girl, push a big box over, eat a donut and a free sample, open\n'
    '# a freezer, chase the mouse and knock over the tin cans by the shopper. Times are game seconds; headings follow\n'
    '# from where each action leaves the pet. Written by scripts/demo-routes/Supermarket.py, which replays each leg to\n'
    '# retime the script after a change to the place or the game.\n')
