-- What the finance, stock and appointment reports read: the costs of the repair orders, the heads of their
-- parts issues, a few returns, purchase and sales orders, two stock-takings and appointments. All dates
-- count back from today.

update KWT_qxqp_wtd_repair_main
set wxcb = wxfzj * 0.4, clcb = clfzj * 0.6, fjfcb = 0, yj = case when xllb = '保养' then 10 else 20 end
where xszt = 1;

insert into KWT_qxqp_repair_lingliao_main (yw_code, rq, khmc, llr)
select yw_code, dateadd(hour, 1, yw_date), cz, '刘洋'
from KWT_qxqp_wtd_repair_main
where yw_code in (select yw_code from KWT_qxqp_repair_lingliao_detail);

update KWT_qxqp_repair_lingliao_detail
set 领料时间 = (select rq from KWT_qxqp_repair_lingliao_main head
                where head.yw_code = KWT_qxqp_repair_lingliao_detail.yw_code),
    by_5 = (select rq from KWT_qxqp_repair_lingliao_main head
            where head.yw_code = KWT_qxqp_repair_lingliao_detail.yw_code),
    ck = '总库', cd = '原厂', 领料人 = '刘洋', 发料人 = '王芳', 配件供应商 = '上海汽配批发',
    zt = case when pjbm = 'PJ0003' then '急件销售' else '正常' end;

insert into KWT_qxqp_repair_tuiliao_main (yw_code, rq, khmc, tlr)
select yw_code, dateadd(hour, 3, yw_date), cz, '刘洋'
from KWT_qxqp_wtd_repair_main
where yw_code in ('WX202400000002', 'WX202400000004');

insert into KWT_qxqp_repair_tuiliao_detail (yw_code, pjbm, pjmc, cd, cx, sl, je, cb, zt, ck, dw, ssj)
values
    ('WX202400000002', 'PJ0002', '刹车片', '刘洋', '别克 GL8', 1, 420, 252, '退料', '总库', '件', 420),
    ('WX202400000004', 'PJ0004', '机滤', '刘洋', '通用', 1, 420, 252, '退料', '总库', '件', 420);

insert into KWT_qxqp_qipei_JH_order_main (yw_code, gysbh, gys, zd_date, ys_date, ck, cgr, czr, shr, sh, dj, zt)
values
    ('CD0000001', 'G01', '上海汽配批发', dateadd(hour, 9, cast(dateadd(day, -20, getdate()) as date)), dateadd(hour, 9, cast(dateadd(day, -10, getdate()) as date)), '总库',
     '王芳', '王芳', '陈静', 1, 500, '部分到货'),
    ('CD0000002', 'G02', '北京博世配件', dateadd(hour, 9, cast(dateadd(day, -12, getdate()) as date)), dateadd(hour, 9, cast(dateadd(day, -3, getdate()) as date)), '总库',
     '刘洋', '刘洋', '陈静', 1, 0, '全部到货'),
    ('CD0000003', 'G01', '上海汽配批发', dateadd(hour, 9, cast(dateadd(day, -4, getdate()) as date)), dateadd(hour, 9, cast(dateadd(day, 5, getdate()) as date)), '二库',
     '王芳', '王芳', null, 0, 200, '未到货');

insert into KWT_qxqp_qipei_JH_order_detail (yw_code, pjbm, pjmc, gg, dw, sl, sssl, dj, je, by_4, by_5)
values
    ('CD0000001', 'PJ0002', '刹车片', '前轮', '套', 10, 4, 180, 1800, 1, dateadd(hour, 9, cast(dateadd(day, -20, getdate()) as date))),
    ('CD0000001', 'PJ0004', '机滤', 'W712', '个', 30, 30, 25, 750, 1, dateadd(hour, 9, cast(dateadd(day, -20, getdate()) as date))),
    ('CD0000002', 'PJ0005', '机油 5W-30', '4L', '桶', 20, 20, 160, 3200, 0.95, dateadd(hour, 9, cast(dateadd(day, -12, getdate()) as date))),
    ('CD0000003', 'PJ0003', '前保险杠', '原厂', '件', 2, 0, 260, 520, 1, dateadd(hour, 9, cast(dateadd(day, -4, getdate()) as date))),
    ('CD0000003', 'PJ0002', '刹车片', '后轮', '套', 5, 0, 150, 750, 1, dateadd(hour, 9, cast(dateadd(day, -4, getdate()) as date)));

insert into KWT_qxqp_qipei_XS_baojia_main (yw_code, khbh, khmc, rq, jh_date, je, czr, zje, sh)
values
    ('XD0000001', 'KH0002', '李娜', dateadd(hour, 9, cast(dateadd(day, -15, getdate()) as date)), dateadd(hour, 9, cast(dateadd(day, -8, getdate()) as date)), 100, '王芳', 900, 1),
    ('XD0000002', 'KH0005', '赵敏', dateadd(hour, 9, cast(dateadd(day, -6, getdate()) as date)), dateadd(hour, 9, cast(dateadd(day, 2, getdate()) as date)), 0, '刘洋', 640, 0);

insert into KWT_qxqp_qipei_XS_baojia_detail (yw_code, pjbm, pjmc, gg, ck, cx, dw, sl, ssj, kdj, je, zk, sssl)
values
    ('XD0000001', 'PJ0002', '刹车片', '前轮', '总库', '别克 GL8', '套', 2, 420, 400, 800, 0.95, 2),
    ('XD0000001', 'PJ0004', '机滤', 'W712', '总库', '通用', '个', 4, 30, 25, 100, 0.83, 1),
    ('XD0000002', 'PJ0005', '机油 5W-30', '4L', '总库', '通用', '桶', 4, 180, 160, 640, 0.89, 0);

insert into KWT_qxqp_qipei_KC_pandian_detail (yw_code, pd_date, ck, pjbm, pjmc, dw, zmsl, spsl, dj)
values
    ('PD0000001', dateadd(hour, 9, cast(dateadd(day, -25, getdate()) as date)), '总库', 'PJ0002', '刹车片', '套', 12, 11, 180),
    ('PD0000001', dateadd(hour, 9, cast(dateadd(day, -25, getdate()) as date)), '总库', 'PJ0004', '机滤', '个', 40, 42, 25),
    ('PD0000002', dateadd(hour, 9, cast(dateadd(day, -5, getdate()) as date)), '总库', 'PJ0005', '机油 5W-30', '桶', 18, 17, 160),
    ('PD0000002', dateadd(hour, 9, cast(dateadd(day, -5, getdate()) as date)), '二库', 'PJ0003', '前保险杠', '件', 3, 3, 260);

insert into KWT_qxqp_bjd_repair_main
    (yw_code, yw_date, cp, cz, cx, jcr, jc_date, xllb, lxr, lxdh, zje, ysje, bz, jsd_id, xszt)
values
    ('YY0000001', dateadd(hour, 9, cast(dateadd(day, -9, getdate()) as date)), '京A12345', '张伟', '帕萨特 1.8T', '刘洋',
     dateadd(hour, 9, cast(dateadd(day, -2, getdate()) as date)), '保养', '张伟', '13800000101', 340, 340,
     '换机油机滤', 'WX0000102', 1),
    ('YY0000002', dateadd(hour, 9, cast(dateadd(day, -4, getdate()) as date)), '京N6R218', '李娜', '卡罗拉 1.6L', '王芳',
     dateadd(hour, 15, cast(getdate() as date)), '小修', '李娜', '13800000102', 680, 680,
     '刹车异响', null, 1),
    ('YY0000003', dateadd(hour, 9, cast(dateadd(day, -1, getdate()) as date)), '京G55M03', '冯建华', '途观 2.0T', '陈静',
     dateadd(hour, 10, cast(dateadd(day, 3, getdate()) as date)), '大修', '冯建华', '13800000109', 2600, 2400,
     null, null, 0);

-- Purchases of the last weeks, approved, as the suppliers are to be paid for them.
insert into KWT_qxqp_qipei_JH_Stock_main (yw_code, zd_date, gys, fphm, zje, ck, bz, zt, xszt, sh)
values
    ('JH0000101', dateadd(hour, 10, cast(dateadd(day, -18, getdate()) as date)), '上海汽配批发', 'FP1101', 2550,
     '总库', '', '已入帐', 1, 1),
    ('JH0000102', dateadd(hour, 15, cast(dateadd(day, -9, getdate()) as date)), '北京博世配件', 'FP1102', 3040,
     '总库', '', '已入帐', 1, 1);

insert into KWT_qxqp_qipei_JH_Stock_detail (yw_code, pjbm, pjmc, cd, by_1, dw, by_2, bz, hl, sl, dj, je)
values
    ('JH0000101', 'PJ0002', '刹车片', '上海', '别克 GL8', '套', 'SCP', '人民币', 1, 10, 180, 1800),
    ('JH0000101', 'PJ0004', '机滤', '上海', '通用', '个', 'JL', '人民币', 1, 30, 25, 750),
    ('JH0000102', 'PJ0005', '机油 5W-30', '北京', '通用', '桶', 'JY', '人民币', 1, 19, 160, 3040);
