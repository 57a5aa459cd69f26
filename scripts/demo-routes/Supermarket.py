#!/usr/bin/env python3
# The Supermarket demo, retimed against the game: scripts/demo-routes/Supermarket.py [OUT] (default content/scripts/Supermarket.input).
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from route import Route
r = Route('Supermarket', (0, 14))
r.comment('Ring the bell at the checkout: the checkout lady jumps.')
r.go(-7.7, 12.6); r.go(-7.7, 10.75, 0.75); r.press(2.5)
r.comment('Round the counter end to the till, which throws out its notes.')
r.go(-6.0, 11.6); r.go(-6.0, 7.8); r.go(-7.2, 7.8, 0.75); r.press(2.5)
r.comment('Set off the fire alarm by the wall.')
r.go(-6.0, 6.2); r.go(-12.5, 4.0); r.go(-14.3, 4.0, 0.75); r.press(2.5)
r.comment('Paw the flour sacks into a cloud.')
r.go(-10.0, 4.4); r.go(-10.0, 2.6, 0.95); r.press(2.5)
r.comment('Lap up the coffee on the sample table.')
r.go(-4.0, 4.6); r.go(-4.0, 2.8, 0.9); r.press(3.5)
r.comment('Paw the first cereal stack and the rest topple like dominoes.')
r.go(-1.0, 5.6); r.go(-1.0, 3.55, 0.75); r.press(3.0)
r.comment('Pop the toilet roll pyramid.')
r.go(2.0, 4.9); r.go(2.0, 2.6, 0.85); r.press(2.5)
r.comment('A ride on the aeroplane by the door.')
r.go(6.0, 10.2); r.go(6.0, 13.0, 1.45); r.press(8.6)
r.comment('The trolley ride round the last aisle.')
r.go(11.5, 7.6); r.go(11.5, 10.0, 1.15); r.press(14.6)
r.comment('Money from the cash machine.')
r.go(12.6, 6.0); r.go(14.3, 6.0, 0.9); r.press(2.5)
r.comment('Through the milk cartons, which the girl by the drinks does not like.')
r.go(8.0, 4.6); r.go(8.0, 1.8)
r.comment('Down the east aisle to the big boxes, and paw one over.')
r.go(11.0, 2.4); r.go(11.0, -6.0); r.go(13.8, -6.0, 1.05); r.press(2.5)
r.comment('A donut and a free sample at the back counters.')
r.go(11.0, -13.4); r.go(10.0, -13.4); r.go(10.0, -16.0, 0.95); r.press(3.5)
r.go(4.0, -13.4); r.go(4.0, -16.0, 0.95); r.press(3.5)
r.comment('Open a freezer, then chase the mouse into its hole.')
r.go(-8.0, -13.4); r.go(-8.0, -16.2, 1.05); r.press(2.5)
r.go(-10.5, -14.5); r.go(-13.0, -14.5, 0.75); r.press(3.0)
r.comment('Up past the tin cans by the shopper, who does not like the clatter.')
r.go(-12.3, -11.5); r.go(-12.3, -8.6)
rep = r.write(
    '# The Supermarket demo: ring the checkout bell (the checkout lady jumps), empty the till, set off the fire alarm,\n'
    '# paw the flour, lap the coffee, topple the cereal stacks, pop the toilet rolls, ride the aeroplane and a trolley,\n'
    '# take cash from the machine, knock the milk by the girl, push a big box over, eat a donut and a free sample, open\n'
    '# a freezer, chase the mouse and knock over the tin cans by the shopper. Times are game seconds; headings follow\n'
    '# from where each action leaves the pet. Written by scripts/demo-routes/Supermarket.py, which replays each leg to\n'
    '# retime the script after a change to the place or the game.\n')
print('score', rep['score'], 'progress', rep['level_progress'], 'coins', rep['coins'], 'diamonds', rep['diamonds'])
print('missions', [m['name'] for m in rep.get('missions', [])])
print('reactions', rep.get('reactions'))
print([l['text'] for l in rep['log'] if l['level'] != 'info'][:10])
