#!/usr/bin/env python3
# The Playground demo, retimed against the game: scripts/demo-routes/Playground.py [OUT] (default content/scripts/Playground.input).
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from route import Route
r = Route('Playground', (0, 12))
r.comment('Paw the cone by the path: the skater falls off her board.')
r.go(-2.5, 10.5, 0.75); r.press(2.5)
r.comment('Over a coin to the swings, and a ride on the left swing.')
r.go(-6.7, 4.2); r.go(-6.7, 2.0, 0.85); r.press(10.5)
r.comment('Back through the football the girl is dancing beside; she stops to glare.')
r.go(-3.5, 6.0)
r.comment('An ice cream from the cart.')
r.go(-8.3, 7.0); r.go(-10.0, 7.0, 0.95); r.press(3.6)
r.comment('Onto the skateboard and ride it north to the bench, where the ride ends.')
r.go(-13.5, 6.6); r.go(-13.5, 4.0, 1.05); r.press(0.6)
r.raw(2.4, 'joystick 0 1'); r.raw(1.5, 'joystick 0 0'); r.sync()
r.comment('Down to the sandpit and build a castle.')
r.go(-11.0, -10.3); r.go(-11.0, -13.0, 1.0); r.press(8.6)
r.comment('A ride on the roundabout.')
r.go(-7.0, -3.4); r.go(-7.0, -5.2, 0.75); r.press(10.6)
r.comment('Scare the pigeons off their crumbs.')
r.go(-3.0, -8.4); r.go(-3.0, -10.5, 0.75); r.press(3.2)
r.comment('Jump at the seesaw.')
r.go(0.0, -6.0); r.go(0.0, -3.0, 0.8); r.press(2.6)
r.comment('Round the slide to its ladder, and down the slide.')
r.go(3.5, -1.0); r.go(3.5, 5.5); r.go(6.0, 5.5); r.go(6.0, 3.75, 0.75); r.press(5.6)
r.comment('A drink at the fountain.')
r.go(3.0, 5.6); r.go(3.0, 7.0, 0.75); r.press(3.6)
r.comment('Past the slide to the trampoline, and bounce.')
r.go(8.5, 5.5); r.go(8.5, -3.0); r.go(7.0, -3.6); r.face(7.0, -6.0)
r.raw(0.0, 'joystick 0 1'); r.jump(); r.raw(0.9, 'key space up'); r.raw(0.6, 'joystick 0 0'); r.wait(2.4); r.sync()
r.raw(1.2, 'joystick 0 1'); r.raw(0.1, 'joystick 0 0'); r.sync()
r.comment('Back past the slide to the football by the bench, which the mum there does not like.')
r.go(8.5, -1.0); r.go(8.5, 6.0); r.go(9.0, 9.5)
r.comment('Across to the path by the east fence where the dog walker turns back, and paw him as he comes by: the dog runs off.')
r.go(13.5, 0.0); r.go(13.5, -12.0); r.go(19.0, -12.0); r.face(25.0, -12.0)
r.wait(max(0.0, 157.9 - r.t))
for _ in range(10): r.raw(0.3, 'dismiss ActionButton')
r.wait(2.5)
rep = r.write(
    '# The Playground demo: paw the cone (the skater falls), knock the football by the dancing girl, swing, eat an ice\n'
    '# cream, ride the skateboard to the bench, build a sand castle, ride the roundabout, scare the pigeons, jump at the\n'
    '# seesaw, go down the slide, drink at the fountain, bounce on the trampoline, knock the football by the mum and paw\n'
    '# the dog walker where he turns back by the east fence.\n'
    '# Times are game seconds; headings follow from where each action leaves the pet. Written by\n'
    '# scripts/demo-routes/Playground.py, which replays each leg to retime the script after a change to the place or\n'
    '# the game.\n')
print('score', rep['score'], 'progress', rep['level_progress'], 'coins', rep['coins'], 'diamonds', rep['diamonds'])
print('missions', [m['name'] for m in rep.get('missions', [])])
print('reactions', rep.get('reactions'))
print([l['text'] for l in rep['log'] if l['level'] != 'info'][:10])
