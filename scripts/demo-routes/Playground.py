#!/usr/bin/env python3
# The Playground demo, retimed against the game: scripts/demo-routes/Playground.py [OUT] (default content/scripts/Playground.input).
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from route import Route
r = Route('Playground', (0, 12))
r.leg('Paw the cone by the path: the skater falls off her board.', (-2.5, 10.5, 0.75), press=2.5)
r.leg('Over a coin to the swings, and a ride on the left swing.', (-6.7, 4.2), (-6.7, 2.0, 0.85), press=10.5)
r.leg('Back through the football the girl is dancing beside; she stops to glare.', (-3.5, 6.0))
r.leg('An ice cream from the cart.', (-8.3, 7.0), (-10.0, 7.0, 0.95), press=3.6)
r.leg('Onto the skateboard and ride it north to the bench, where the ride ends.', (-13.5, 6.6), (-13.5, 4.0, 1.05), press=0.6)
r.raw(2.4, 'joystick 0 1'); r.raw(1.5, 'joystick 0 0'); r.sync()
r.leg('Down to the sandpit and build a castle.', (-11.0, -10.3), (-11.0, -13.0, 1.0), press=8.6)
r.leg('A ride on the roundabout.', (-7.0, -3.4), (-7.0, -5.2, 0.75), press=10.6)
r.leg('Scare the pigeons off their crumbs.', (-3.0, -8.4), (-3.0, -10.5, 0.75), press=3.2)
r.leg('Jump at the seesaw.', (0.0, -6.0), (0.0, -3.0, 0.8), press=2.6)
r.leg('Round the slide to its ladder, and down the slide.', (3.5, -1.0), (3.5, 5.5), (6.0, 5.5), (6.0, 3.75, 0.75), press=5.6)
r.leg('A drink at the fountain.', (3.0, 5.6), (3.0, 7.0, 0.75), press=3.6)
r.comment('Past the slide to the trampoline, and bounce.')
r.go(8.5, 5.5); r.go(8.5, -3.0); r.go(7.0, -3.6); r.face(7.0, -6.0)
r.raw(0.0, 'joystick 0 1'); r.jump(); r.raw(0.9, 'key space up'); r.raw(0.6, 'joystick 0 0'); r.wait(2.4); r.sync()
r.raw(1.2, 'joystick 0 1'); r.raw(0.1, 'joystick 0 0'); r.sync()
r.leg('Back past the slide to the football by the bench, which the mum there does not like.', (8.5, -1.0), (8.5, 6.0), (9.0, 9.5))
r.comment('Across to the path by the east fence where the dog walker turns back, and paw him as he comes by: the dog runs off.')
r.go(13.5, 0.0); r.go(13.5, -12.0); r.go(19.0, -12.0); r.face(25.0, -12.0)
r.wait(max(0.0, 157.9 - r.t))
for _ in range(10): r.raw(0.3, 'dismiss ActionButton')
r.wait(2.5)
r.finish(
    '# The Playground demo: paw the cone (the skater falls), knock the football by the dancing girl, swing, eat an ice\n'
    '# cream, ride the skateboard to the bench, build a sand castle, ride the roundabout, scare the pigeons, jump at the\n'
    '# seesaw, go down the slide, drink at the fountain, bounce on the trampoline, knock the football by the mum and paw\n'
    '# the dog walker where he turns back by the east fence.\n'
    '# Times are game seconds; headings follow from where each action leaves the pet. Written by\n'
    '# scripts/demo-routes/Playground.py, which replays each leg to retime the script after a change to the place or\n'
    '# the game.\n')
